#pragma once
// An underlined label in the link colour that reports a click.
#include <QLabel>

namespace kinetra::ui {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kinetra::ui
