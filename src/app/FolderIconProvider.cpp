/*
 * Answers every icon request with one folder icon, taken from the current style at construction,
 * and every type query with "Folder".
 */
#include "app/FolderIconProvider.h"

#include <QApplication>
#include <QStyle>

FolderIconProvider::FolderIconProvider()
    : folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)) {}

QIcon FolderIconProvider::icon(IconType) const {
    return folder_;
}

QIcon FolderIconProvider::icon(const QFileInfo&) const {
    return folder_;
}

QString FolderIconProvider::type(const QFileInfo&) const {
    return QStringLiteral("Folder");
}
