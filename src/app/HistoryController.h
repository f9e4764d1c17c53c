#pragma once

#include <QObject>
#include <QString>

namespace pictoly {

class HistoryPage;
class ImageOpening;

// What the history page asks for beyond itself: its entries opened for editing or in the paint
// program, pictures dropped on it, and its first list after start-up.
class HistoryController final : public QObject {
  Q_OBJECT
 public:
  HistoryController(HistoryPage& page, ImageOpening& opening, QObject* parent = nullptr);

  // The post-start step: the page lists every entry ("全部").
  void showStartList();

 public slots:
  void edit(const QString& path);

 private:
  HistoryPage& m_page;
  ImageOpening& m_opening;
};

}  // namespace pictoly
