/*
 * Builds the References tab as a scrolling column. A static table gives each publication's label
 * name, heading, citation and address. The constructor walks the table in order, adds a heading
 * label whenever the heading changes and adds a link label for each entry. Each link's click goes
 * through a slot of its own to openReference, which finds the label in the same table and passes
 * its address to the desktop. The table and the handler map must name the same labels.
 */
#include "app/ReferencesTab.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/Brand.h"
#include "app/LinkLabel.h"
#include "app/ShellServices.h"

namespace kinetra::ui {
namespace {

// Appends the slug to a fixed base address; the slug is joined as given.
QUrl referenceUrl(const char* slug) {
    return QUrl(QStringLiteral("https://kinetra.example.org/references/") + QLatin1String(slug));
}

}  // namespace

const QVector<ReferenceLink>& ReferencesTab::links() {
    // The table is built once, on the first call, and kept for the rest of the program. Entries
    // with the same heading must stay adjacent, because the constructor starts a new group
    // whenever an entry's heading differs from the previous entry's.
    static const QVector<ReferenceLink> table = {
        {"Label12", "Unified Equation", QStringLiteral("Rate constants of interconversion from dynamic chromatograms"),
         referenceUrl("unified-equation")},
        {"Label17", "Unified Equation", QStringLiteral("Isomerization and epimerization (E/Z) with unequal rate constants"),
         referenceUrl("unified-equation-isomerization")},
        {"Label18", "Unified Equation", QStringLiteral("First-order reactions A->B during the separation"),
         referenceUrl("unified-equation-reaction")},
        {"Label29", "Unified Equation", QStringLiteral("Validation of the evaluation against simulated chromatograms"),
         referenceUrl("unified-equation-validation")},
        {"Label19", "Unified Equation", QStringLiteral("Accuracy and range of the closed-form evaluation"),
         referenceUrl("unified-equation-accuracy")},
        {"Label20", "Approximation Function", QStringLiteral("Approximation function for enantiomerization (R/S)"),
         referenceUrl("approximation-function")},
        {"Label23", "Approximation Function", QStringLiteral("Derivation and error analysis of the approximation"),
         referenceUrl("approximation-function-errors")},
        {"Label26", "Elusim", QStringLiteral("Simulation of dynamic chromatograms"), referenceUrl("elusim")},
        {"Label25", "Elusim", QStringLiteral("The theoretical plate model of the simulation"),
         referenceUrl("elusim-plate-model")},
        {"Label21", "Elusim", QStringLiteral("Stochastic model of on-column interconversion"),
         referenceUrl("elusim-stochastic-model")},
        {"Label28", "Elusim 2D", QStringLiteral("Two-dimensional dynamic chromatography"), referenceUrl("elusim-2d")},
        {"Label27", "Elusim 2D", QStringLiteral("Simulation of reactions in two-dimensional separations"),
         referenceUrl("elusim-2d-reactions")},
    };
    return table;
}

ReferencesTab::ReferencesTab(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet10");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // A resizable content widget follows the scroll area's width, so the word-wrapped links reflow
    // instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(6);

    QFont linkFont = brand::textFont(20, true);
    linkFont.setUnderline(true);
    // The map is keyed by the same names as the table, and every table label needs an entry here
    // for its click to reach a slot.
    const QMap<QString, void (ReferencesTab::*)()> handlers = {
        {"Label12", &ReferencesTab::Label12Click}, {"Label17", &ReferencesTab::Label17Click},
        {"Label18", &ReferencesTab::Label18Click}, {"Label29", &ReferencesTab::Label29Click},
        {"Label19", &ReferencesTab::Label19Click}, {"Label20", &ReferencesTab::Label20Click},
        {"Label23", &ReferencesTab::Label23Click}, {"Label26", &ReferencesTab::Label26Click},
        {"Label25", &ReferencesTab::Label25Click}, {"Label21", &ReferencesTab::Label21Click},
        {"Label28", &ReferencesTab::Label28Click}, {"Label27", &ReferencesTab::Label27Click}};

    // Starts empty so that the first entry always opens a heading; a heading that reappears after
    // a different one would start a second group.
    QString heading;
    for (const ReferenceLink& ref : links()) {
        if (heading != QLatin1String(ref.heading)) {
            heading = QLatin1String(ref.heading);
            auto* title = new QLabel(heading, content);
            title->setFont(brand::textFont(16));
            // Extra space separates the groups; before the first heading the layout is still
            // empty, so no space is added there.
            if (layout->count() > 0) layout->addSpacing(12);
            layout->addWidget(title);
        }
        auto* link = new LinkLabel(ref.text, content);
        link->setObjectName(QLatin1String(ref.label));
        link->setFont(linkFont);
        link->setWordWrap(true);
        // The tooltip shows the address that a click opens.
        link->setToolTip(ref.url.toString());
        connect(link, &LinkLabel::clicked, this, handlers.value(QLatin1String(ref.label)));
        layout->addWidget(link);
    }
    // The stretch keeps the entries packed at the top when the tab is taller than the list.
    layout->addStretch(1);
    scroll->setWidget(content);
}

// A linear search by label text over the table; an unknown label opens nothing.
void ReferencesTab::openReference(const char* label) {
    for (const ReferenceLink& ref : links())
        if (qstrcmp(ref.label, label) == 0) {
            openUrl(ref.url);  // a link the desktop cannot open is not reported
            return;
        }
}

// Each slot only forwards its own label name, which must match a table entry.
void ReferencesTab::Label12Click() { openReference("Label12"); }
void ReferencesTab::Label17Click() { openReference("Label17"); }
void ReferencesTab::Label18Click() { openReference("Label18"); }
void ReferencesTab::Label29Click() { openReference("Label29"); }
void ReferencesTab::Label19Click() { openReference("Label19"); }
void ReferencesTab::Label20Click() { openReference("Label20"); }
void ReferencesTab::Label23Click() { openReference("Label23"); }
void ReferencesTab::Label26Click() { openReference("Label26"); }
void ReferencesTab::Label25Click() { openReference("Label25"); }
void ReferencesTab::Label21Click() { openReference("Label21"); }
void ReferencesTab::Label28Click() { openReference("Label28"); }
void ReferencesTab::Label27Click() { openReference("Label27"); }

}  // namespace kinetra::ui
