#pragma once
// The "References" tab: the literature behind the evaluation methods, one link per
// publication, grouped under four headings.
#include <QString>
#include <QUrl>
#include <QVector>
#include <QWidget>

namespace kinetra::ui {

struct ReferenceLink {
    const char* label;    // objectName of the link label, e.g. "Label12"
    const char* heading;  // "Unified Equation", "Approximation Function", "Elusim", "Elusim 2D"
    QString text;         // the citation shown
    QUrl url;             // opened in the default browser on a click
};

class ReferencesTab : public QWidget {
    Q_OBJECT
public:
    explicit ReferencesTab(QWidget* parent = nullptr);

    // The twelve links, top to bottom.
    static const QVector<ReferenceLink>& links();

public slots:
    void Label12Click();
    void Label17Click();
    void Label18Click();
    void Label29Click();
    void Label19Click();
    void Label20Click();
    void Label23Click();
    void Label26Click();
    void Label25Click();
    void Label21Click();
    void Label28Click();
    void Label27Click();

private:
    void openReference(const char* label);
};

}  // namespace kinetra::ui
