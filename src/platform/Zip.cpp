#include "platform/Zip.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace Zip {

bool ArquivosPlanos(const QString& sZip, const QStringList& arquivos)
{
    QFile::remove(sZip);
    int iErro = 0;
    zip_t* z = zip_open(QFile::encodeName(sZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &iErro);
    if (!z)
        return false;
    for (const QString& sArq : arquivos) {
        zip_source_t* fonte = QFileInfo(sArq).isFile() ? zip_source_file(z, QFile::encodeName(sArq).constData(), 0, -1) : nullptr;
        if (!fonte || zip_file_add(z, QFileInfo(sArq).fileName().toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8) < 0) {
            if (fonte)
                zip_source_free(fonte);
            zip_discard(z);
            QFile::remove(sZip);
            return false;
        }
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(sZip);
        return false;
    }
    return QFile::exists(sZip);
}

} // namespace Zip
