#include "imports/Xls.h"

#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <freexl.h>

namespace {

QString motivoFreexl(int r)
{
    switch (r) {
    case FREEXL_FILE_NOT_FOUND:
        return s("o arquivo não foi encontrado.");
    case FREEXL_INSUFFICIENT_MEMORY:
        return s("falta memória para lê-la.");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
    case FREEXL_BIFF_INVALID_BOF:
        // An .xlsx saved with a password is such a compound file too, with no workbook in sight.
        return s("o arquivo não contém uma pasta de trabalho do Excel 97 a 2003 (ou está protegido por senha).");
    default:
        return s("o arquivo está danificado ou não é uma planilha do Excel 97 a 2003.");
    }
}

// A date or time cell as freexl gives it ("2024-03-05", "2024-03-05 14:30:00", "14:30:00"), as
// the shop reads it.
QString textoData(int tipo, const char* texto)
{
    const QString t = QString::fromUtf8(texto);
    if (tipo == FREEXL_CELL_DATE) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
    }
    if (tipo == FREEXL_CELL_DATETIME) {
        const QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!d.isValid())
            return t;
        return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return t;
}

class TFonteXls : public TFormatoPlanilha {
public:
    ~TFonteXls() override
    {
        if (m_h)
            freexl_close(m_h);
    }

    bool Abre(const QString& sArquivo, QString& erro) override
    {
        const QByteArray caminho = QFile::encodeName(sArquivo);
        int r = freexl_open(caminho.constData(), &m_h);
        if (r != FREEXL_OK) {
            erro = motivoFreexl(r);
            return false;
        }
        unsigned int info = 0;
        if (freexl_get_info(m_h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
            erro = s("a planilha está protegida por senha.");
            return false;
        }
        unsigned int folhas = 0;
        if (freexl_get_info(m_h, FREEXL_BIFF_SHEET_COUNT, &folhas) != FREEXL_OK || folhas == 0) {
            erro = s("a pasta de trabalho não tem nenhuma planilha.");
            return false;
        }
        r = freexl_select_active_worksheet(m_h, 0);
        if (r == FREEXL_OK)
            r = freexl_worksheet_dimensions(m_h, &m_linhas, &m_colunas);
        if (r != FREEXL_OK) {
            erro = motivoFreexl(r);
            return false;
        }
        // The sheet's size counts rows and columns that only hold a format: the last ones with a
        // value are what the reader goes to.
        m_ultima = 0;
        for (unsigned int l = m_linhas; l > 0 && m_ultima == 0; --l) {
            QStringList celulas;
            if (!linha(l - 1, celulas, erro))
                return false;
            if (!celulas.isEmpty())
                m_ultima = l;
        }
        return true;
    }

    int Linhas() override { return int(m_ultima); }

    bool Proxima(int& iLinha, QStringList& celulas, QString& erro) override
    {
        while (m_atual < m_ultima) {
            const unsigned int l = m_atual++;
            if (!linha(l, celulas, erro))
                return false;
            if (!celulas.isEmpty()) {
                iLinha = int(l) + 1;
                return true;
            }
        }
        return false;
    }

private:
    // The cells of a 0-based row, trailing empty ones dropped.
    bool linha(unsigned int l, QStringList& celulas, QString& erro)
    {
        celulas.clear();
        for (unsigned short c = 0; c < m_colunas; ++c) {
            FreeXL_CellValue v;
            const int r = freexl_get_cell_value(m_h, l, c, &v);
            if (r != FREEXL_OK) {
                erro = motivoFreexl(r);
                return false;
            }
            QString t;
            switch (v.type) {
            case FREEXL_CELL_INT:
                t = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                t = TPlanilha::TextoNumero(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                t = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                t = textoData(v.type, v.value.text_value);
                break;
            default:
                break;
            }
            celulas.append(t);
        }
        while (!celulas.isEmpty() && celulas.last().isEmpty())
            celulas.removeLast();
        return true;
    }

    const void* m_h = nullptr;
    unsigned int m_linhas = 0;
    unsigned short m_colunas = 0;
    unsigned int m_ultima = 0;
    unsigned int m_atual = 0;
};

} // namespace

std::unique_ptr<TFormatoPlanilha> CriaFonteXls()
{
    return std::make_unique<TFonteXls>();
}
