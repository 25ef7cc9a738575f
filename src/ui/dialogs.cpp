#include "dialogs.h"

#include "platform/error.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace ui {

Answer messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons) {
  QMessageBox box(parent);
  box.setWindowTitle(title);
  // Texts name files and hold data-file text: never markup that Qt's text
  // engine would render, or follow to a file.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  switch (icon) {
    case Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case Icon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  switch (buttons) {
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case Buttons::OverwriteReloadCancel:
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      box.button(QMessageBox::Save)->setText(QStringLiteral("&Overwrite"));
      box.button(QMessageBox::Discard)->setText(QStringLiteral("&Reload"));
      box.setDefaultButton(QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  const int pressed = box.exec();
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::YesNo:
      return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
    case Buttons::OverwriteReloadCancel:
      // A box closed any other way (the program ending) saves nothing.
      if (pressed == QMessageBox::Save)
        return Answer::Overwrite;
      return pressed == QMessageBox::Discard ? Answer::Reload : Answer::Cancel;
  }
  return Answer::No;
}

void showFailure(QWidget* parent, const platform::Error& error) {
  messageBox(parent, error.description(), QStringLiteral("Error %1").arg(error.number()), Icon::Critical, Buttons::Ok);
}

QMessageBox* showNotice(QWidget* parent, const QString& text, const QString& title) {
  auto* box = new QMessageBox(QMessageBox::Warning, title, QString(), QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  box->setWindowModality(Qt::NonModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Shown over the middle of its window, and active: Return and Escape close it.
  // Closed, it hands the keys back to that window, with or without a window
  // manager to do it.
  if (parent)
    QObject::connect(box, &QMessageBox::finished, parent->window(),
                     [owner = parent->window()] { owner->activateWindow(); });
  box->show();
  box->activateWindow();
  return box;
}

QString inputBox(QWidget* parent, const QString& prompt, const QString& title) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(QString());
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted)
    return {};
  return dialog.textValue();
}

}  // namespace ui
