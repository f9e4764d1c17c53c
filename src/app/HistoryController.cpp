/*
 * Connects the history page's requests to ImageOpening. Edit requests go through edit(), while
 * paint requests and dropped URLs go straight to ImageOpening's slots. showStartList selects the
 * page's filter 0.
 */
#include "app/HistoryController.h"

#include "app/ImageOpening.h"
#include "history/HistoryPage.h"

namespace pictoly {

HistoryController::HistoryController(HistoryPage& page, ImageOpening& opening, QObject* parent)
    : QObject(parent), m_page(page), m_opening(opening) {
  connect(&page, &HistoryPage::editRequested, this, &HistoryController::edit);
  connect(&page, &HistoryPage::paintRequested, &opening, &ImageOpening::openInPaint);
  connect(&page, &HistoryPage::urlsDropped, &opening, &ImageOpening::openDroppedFiles);
}

void HistoryController::showStartList() {
  m_page.chooseFilter(0);
}

void HistoryController::edit(const QString& path) {
  m_opening.editFile(path);
}

}  // namespace pictoly
