// Message and input boxes, modal or not.
#pragma once

#include <QString>
#include <cstdint>

class QMessageBox;
class QWidget;

namespace platform {
class Error;
}

namespace ui {

enum class Icon : std::uint8_t { None, Information, Question, Critical };
// OverwriteReloadCancel: the standard buttons Save, Discard and Cancel,
// captioned "Overwrite", "Reload" and "Cancel"; Cancel is the default and
// the answer of Escape.
enum class Buttons : std::uint8_t { Ok, YesNo, OverwriteReloadCancel };
enum class Answer : std::uint8_t { Ok, Yes, No, Overwrite, Reload, Cancel };

// A QMessageBox, modal, that blocks until closed.
Answer messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons = Buttons::Ok);

// The message for a failure the user has to know about: its description,
// titled "Error " and its number, with a critical icon and OK.
void showFailure(QWidget* parent, const platform::Error& error);

// A warning to read without being stopped by it: a QMessageBox with a
// warning icon and OK, centred over its window, that is not modal but takes
// the keyboard, and goes when closed, or with its parent.
QMessageBox* showNotice(QWidget* parent, const QString& text, const QString& title);

// A QInputDialog with an empty answer field; "" on Cancel.
QString inputBox(QWidget* parent, const QString& prompt, const QString& title);

}  // namespace ui
