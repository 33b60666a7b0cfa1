#pragma once
// Keyboard filter of the response-factor boxes f(A) and f(B): digits, "." and
// backspace pass; a typed "," becomes "."; every other key is dropped.
class QLineEdit;

namespace kinetra::ui {

void installKeyPressChecker(QLineEdit* edit);

}  // namespace kinetra::ui
