/*
 * An About dialog showing the application icon, product name, version and a link to the product
 * page, with a single OK button. It deletes itself when closed. A click on the link is emitted as
 * linkActivated with a QUrl, not opened by the label itself.
 */
#include "app/FrmAbout.h"

#include "app/AppIcon.h"
#include "core/ProductInfo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pictoly {

FrmAbout::FrmAbout(const QUrl& productPage, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmAbout"));
  setWindowTitle(QStringLiteral("关于 ") + applicationName());
  // After closing, the dialog deletes itself, so the caller must not keep or delete the pointer.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* icon = new QLabel(this);
  icon->setPixmap(appIcon().pixmap(64, 64));
  // The name goes into rich text, so it is escaped before being wrapped in bold tags.
  auto* name = new QLabel(QStringLiteral("<b>%1</b>").arg(productName().toHtmlEscaped()), this);
  name->setObjectName(QStringLiteral("Lbl_Product"));
  auto* version = new QLabel(QStringLiteral("版本 ") + versionText(), this);
  version->setObjectName(QStringLiteral("Lbl_Version"));
  auto* link = new QLabel(this);
  link->setObjectName(QStringLiteral("Lbl_Link"));
  const QString address = productPage.toString();
  // The address is escaped both in the href and in the shown text.
  link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), address.toHtmlEscaped()));
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // The label does not open links itself, so the dialog passes the click on.
  connect(link, &QLabel::linkActivated, this, [this](const QString& url) { emit linkActivated(QUrl(url)); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* text = new QVBoxLayout();
  text->addWidget(name);
  text->addWidget(version);
  text->addWidget(link);
  auto* top = new QHBoxLayout();
  // The icon sits at the top, and the text column takes any extra width.
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
}

}  // namespace pictoly
