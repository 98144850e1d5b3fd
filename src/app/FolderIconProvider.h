#pragma once
// Icons for Dir1's directory model.
//
// The model's background gatherer asks for an icon for every entry it reads,
// files included, and reads a directory again whenever anything in it changes.
// The stock provider looks each file's type up for that, which on a busy
// directory (a share the acquisition program is writing to while we search)
// costs more than the search itself. Dir1 shows directories only, so one
// folder icon serves every entry.

#include <QAbstractFileIconProvider>
#include <QIcon>

class FolderIconProvider : public QAbstractFileIconProvider {
public:
    FolderIconProvider();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon folder_;
};
