/*
 * Builds a fixed-size frameless About dialog whose labels, divider, link and OK button are placed
 * at absolute positions measured from the brand band width `kBand`. The constructor creates every
 * child widget and then calls FormCreate, which fills in the memory figures and the version text.
 * paintEvent draws the white area and the two bands behind the children, and showEvent centres the
 * dialog before it appears. Clicking the link runs Label7Click, which opens the brand web page.
 */
#include "app/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/Brand.h"
#include "app/LinkLabel.h"
#include "app/ShellServices.h"
#include "app/SystemInfo.h"
#include "app/Version.h"

namespace kinetra::ui {
// With the frameless hint the dialog has no title bar, so it is closed only by the OK button or by
// Escape.
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("About Kinetra"));
    setFixedSize(538, 307);

    using namespace brand;
    // The text column starts 20 pixels right of the left band; with kBand 73 that is x = 93.
    const int x = kBand + 20;
    // The heading sits inside the top band, so it is white on the highlight colour painted there.
    addLabel(this, headingLine(), textFont(16, true), Qt::white, QRect(kBand + 8, 24, 538 - kBand - 16, 26));
    addLabel(this, QStringLiteral("Kinetra"), titleFont(), highlight(this), QRect(x, kBand + 6, 300, 42));
    addLabel(this, yearLine(), textFont(13), Qt::black, QRect(x + 2, kBand + 50, 300, 18));
    // The "Version" placeholder is overwritten by FormCreate.
    Label13 = addLabel(this, QStringLiteral("Version"), textFont(13, true), Qt::black, QRect(x + 2, kBand + 70, 300, 18));
    Label13->setObjectName("Label13");
    addLabel(this, rightsLine(), textFont(11), Qt::black, QRect(x + 2, kBand + 92, 538 - x - 10, 18));

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(x, kBand + 118, 538 - x - 16, 4);

    addLabel(this, QStringLiteral("Physical Memory Available to Windows:"), textFont(12), Qt::black,
             QRect(x + 2, kBand + 130, 260, 18));
    // The value labels stay empty until FormCreate runs, and they are right-aligned in a column
    // 270 pixels into the text column.
    PhysMem = addLabel(this, QString(), textFont(12, true), Qt::black, QRect(x + 270, kBand + 130, 170, 18));
    PhysMem->setObjectName("PhysMem");
    PhysMem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addLabel(this, QStringLiteral("Memory in Use:"), textFont(12), Qt::black, QRect(x + 2, kBand + 152, 260, 18));
    FreeRes = addLabel(this, QString(), textFont(12, true), Qt::black, QRect(x + 270, kBand + 152, 170, 18));
    FreeRes->setObjectName("FreeRes");
    FreeRes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* link = new LinkLabel(webPage(), this);
    link->setObjectName("Label7");
    link->setFont([&] {
        QFont f = textFont(12);
        f.setUnderline(true);
        return f;
    }());
    // The link is 36 pixels above the bottom edge: 307 - 36 = 271.
    link->setGeometry(x + 2, 307 - 36, 280, 20);
    connect(link, &LinkLabel::clicked, this, &TAboutBox::Label7Click);
    Label7 = link;

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    // The button is flush with a 16-pixel right margin: x = 538 - 16 - 80 = 442, y = 267.
    OKButton->setGeometry(538 - 16 - 80, 307 - 40, 80, 26);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);  // Escape rejects: closes too

    // FormCreate must come last, because it writes into labels that are only created above.
    FormCreate();
}

// Memory figures are read once, so they are a snapshot from when this is called; calling it again
// refreshes them.
void TAboutBox::FormCreate() {
    const MemoryStatus memory = currentMemoryStatus();
    PhysMem->setText(formatPhysicalMemory(memory.totalBytes));
    FreeRes->setText(formatMemoryLoad(memory.loadPercent));
    Label13->setText(versionText());
}

// Opens the same page the link shows.
void TAboutBox::Label7Click() { openUrl(QUrl(brand::webPage())); }

void TAboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    brand::paintBands(painter, rect(), this);
}

// The dialog is moved before the base showEvent, so it first appears already centred.
void TAboutBox::showEvent(QShowEvent* event) {
    brand::centreOnScreen(this);
    QDialog::showEvent(event);
}

}  // namespace kinetra::ui
