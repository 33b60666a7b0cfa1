// Program entry: splash window, main window, event loop. The main window's
// destruction writes the settings.
#include "app/KinetraApplication.h"
#include "app/MainForm.h"
#include "app/Opening.h"

int main(int argc, char** argv) {
    kinetra::ui::KinetraApplication app(argc, argv);
    // The splash's timer starts now; it removes the splash once the loop runs.
    auto* opening = new kinetra::ui::TOpening;
    kinetra::ui::TMainForm mainForm;
    mainForm.show();
    opening->showCentred();
    return app.exec();
}
