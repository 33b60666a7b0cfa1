// The key filter of the number boxes: digits, "." and backspace pass, "," becomes ".",
// other characters are dropped, keys without text keep their meaning.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest>

#include "common/ui/KeyPressChecker.h"

class KeyPressCheckerTest : public QObject {
    Q_OBJECT

private slots:
    void typing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits and point") << "12.5" << "12.5";
        QTest::newRow("comma becomes point") << "1,25" << "1.25";
        QTest::newRow("letters, signs and blanks dropped") << "a1 -e+2x" << "12";
    }
    void typing() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QLineEdit edit;
        kinetra::ui::installKeyPressChecker(&edit);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), expected);
    }

    void editingKeysStillWork() {
        QLineEdit edit;
        kinetra::ui::installKeyPressChecker(&edit);
        QTest::keyClicks(&edit, "123");
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Comma);
        QCOMPARE(edit.text(), QString("2."));
        // Pasting through the keyboard is dropped like any other control character.
        QGuiApplication::clipboard()->setText("x9");
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QString("2."));
    }
};

QTEST_MAIN(KeyPressCheckerTest)
#include "key_press_checker_test.moc"
