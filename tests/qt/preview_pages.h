// What the print preview shows, read from its window whichever way it draws
// its pages.
#pragma once

#include <QDialog>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintPreviewWidget>

namespace quotaris::testing {

inline int shownPageCount(QDialog& dlg) {
    if (auto* view = dlg.findChild<QPdfView*>())
        return view->document() && view->document()->status() == QPdfDocument::Status::Ready
                   ? view->document()->pageCount()
                   : 0;
    if (auto* widget = dlg.findChild<QPrintPreviewWidget*>()) return widget->pageCount();
    return 0;
}

}  // namespace quotaris::testing
