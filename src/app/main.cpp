// Program entry: splash window, main window, event loop. The main window's
// destruction writes the settings.
#include <QPointer>

#include "app/KinetraApplication.h"
#include "app/MainForm.h"
#include "app/Opening.h"

int main(int argc, char** argv) {
    kinetra::ui::KinetraApplication app(argc, argv);
    // The splash's timer starts now; it removes the splash once the loop runs.
    QPointer<kinetra::ui::TOpening> opening = new kinetra::ui::TOpening;
    int result = 0;
    {
        kinetra::ui::TMainForm mainForm;
        mainForm.show();
        opening->showCentred();
        result = app.exec();
    }  // settings written here
    delete opening;  // still there when the program was closed within 3.6 s
    return result;
}
