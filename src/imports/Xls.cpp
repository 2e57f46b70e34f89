/*
 * Reads the first sheet of an .xls workbook row by row, turning each cell into text. Opening takes
 * two paths over the same file: libfreexl gives the plain cells, and a small parser of the
 * compound file collects formula results into a table keyed by row and column. The row reader
 * joins the two, asking the table for any cell whose type libfreexl does not name. The table must
 * be filled before the first row is read, because even the search for the last row depends on it.
 */
#include "imports/Xls.h"

#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <functional>

#include <freexl.h>

namespace {

// Serves the failures of opening, sizing and reading cells alike. The default branch takes every
// code not listed, so a failure always has a text to show.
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
    // Text that does not parse as the expected form is returned as it came, so an odd date still
    // reaches the import. A midnight time is dropped: "2024-03-05 00:00:00" gives "05/03/2024". A
    // time alone needs no change.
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

// The values formulas last gave, which libfreexl does not read: the workbook stream is taken
// from the compound file and the first sheet's FORMULA records (with the STRING record after a
// text result) read from it, by (row, column). Empty when the file cannot be read so: its
// formula cells then stay empty, as before.
class TFormulasXls {
public:
    // Keyed by the 0-based row shifted 16 bits left, joined with the 0-based column: row 4, column
    // 2 gives 4 * 65536 + 2 = 262146. The lookup in TFonteXls::linha must build its key the same
    // way.
    QHash<quint64, QString> valores;

    void Le(const QString& sArquivo)
    {
        // Each early return leaves valores empty and reports nothing, because a workbook whose
        // formulas cannot be read is still opened for its other cells.
        QFile f(sArquivo);
        if (!f.open(QIODevice::ReadOnly) || f.size() > (qint64(1) << 31))
            return;
        m_b = f.readAll();
        const QByteArray livro = fluxo();
        if (!livro.isEmpty())
            registros(livro);
    }

private:
    // The end-of-chain mark of the FAT. It is also what u32 gives for a position outside the
    // bytes, and as it exceeds the size of any table here, a chain that runs into it simply stops.
    static constexpr quint32 kFim = 0xFFFFFFFE;
    QByteArray m_b;
    int m_setor = 512;
    QVector<quint32> m_fat;

    quint32 u32(const QByteArray& b, qsizetype i) const
    {
        return i >= 0 && i + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + i) : kFim;
    }
    quint16 u16(const QByteArray& b, qsizetype i) const
    {
        return i >= 0 && i + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + i) : 0;
    }
    QByteArray setor(quint32 n) const
    {
        // The header takes up the place of one sector, hence the + 1: with 512-byte sectors,
        // sector 0 starts at byte 512. The sum is done in 64 bits because n comes from the file
        // and may be huge; a sector not wholly inside the file comes back empty.
        const qint64 ini = (qint64(n) + 1) * m_setor;
        return ini + m_setor <= m_b.size() ? m_b.mid(ini, m_setor) : QByteArray();
    }
    // The sectors of a chain of the FAT, joined (a loop or a sector outside the file ends it).
    QByteArray cadeia(quint32 n, const QVector<quint32>& fat, const std::function<QByteArray(quint32)>& le) const
    {
        QByteArray r;
        // The step count is bounded by the table's size, since a chain without a loop cannot visit
        // more sectors than the table has entries.
        for (int passos = 0; n < quint32(fat.size()) && passos <= fat.size(); ++passos) {
            const QByteArray s = le(n);
            if (s.isEmpty())
                break;
            r += s;
            n = fat.at(int(n));
        }
        return r;
    }
    QByteArray fluxo()
    {
        if (m_b.size() < 512 || !m_b.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            return {};
        // The header stores the sector size as a power of two: 9 gives 512 bytes, 12 gives 4096.
        // Other values are refused before they are used as a shift.
        const int deslocamento = u16(m_b, 0x1E);
        if (deslocamento != 9 && deslocamento != 12)
            return {};
        m_setor = 1 << deslocamento;
        // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
        QVector<quint32> setoresFat;
        for (int i = 0; i < 109; ++i)
            setoresFat << u32(m_b, 0x4C + i * 4);
        quint32 difat = u32(m_b, 0x44);
        for (int passos = 0; difat < kFim - 3 && passos < 1000; ++passos) {
            const QByteArray s = setor(difat);
            if (s.isEmpty())
                break;
            // The last 4 bytes of a DIFAT sector point to the next one, so a 512-byte sector holds
            // 127 FAT sector numbers and the link at byte 508.
            for (int i = 0; i < m_setor / 4 - 1; ++i)
                setoresFat << u32(s, i * 4);
            difat = u32(s, m_setor - 4);
        }
        const quint32 qtdFat = u32(m_b, 0x2C);
        // The header's count decides how many of the gathered numbers are real; the rest of the
        // 109 header slots are filler. Order matters, because an entry's position in m_fat is the
        // sector number it describes.
        for (quint32 i = 0; i < qtdFat && i < quint32(setoresFat.size()); ++i) {
            const QByteArray s = setor(setoresFat.at(int(i)));
            for (int k = 0; k + 4 <= s.size(); k += 4)
                m_fat << u32(s, k);
        }
        const auto leSetor = [this](quint32 n) { return setor(n); };
        const QByteArray dir = cadeia(u32(m_b, 0x30), m_fat, leSetor);
        quint32 inicio = kFim, tamanho = 0, raizInicio = kFim;
        for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
            const int tipo = static_cast<unsigned char>(dir.at(e + 0x42));
            // The name's length is in bytes and includes the closing zero: "Workbook" is stored as
            // 18, and 18 / 2 - 1 gives its 8 letters. The limits keep a wrong length inside the
            // entry's 64-byte name field.
            const int bytesNome = u16(dir, e + 0x40);
            const QString nome = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e),
                                                    std::max(0, std::min(bytesNome, 64) / 2 - 1));
            // The root entry's chain is not a stream of its own but the mini stream, needed below
            // when the workbook is small.
            if (tipo == 5)
                raizInicio = u32(dir, e + 0x74);
            if (tipo == 2 && (nome == QLatin1String("Workbook") || nome == QLatin1String("Book")) && inicio == kFim) {
                inicio = u32(dir, e + 0x74);
                tamanho = u32(dir, e + 0x78);
            }
        }
        if (inicio == kFim)
            return {};
        QByteArray r;
        if (tamanho < u32(m_b, 0x38)) {
            // A small stream lies in the mini stream, by 64-byte sectors of the mini FAT.
            const QByteArray mini = cadeia(raizInicio, m_fat, leSetor);
            const QByteArray bytesMiniFat = cadeia(u32(m_b, 0x3C), m_fat, leSetor);
            QVector<quint32> miniFat;
            for (int k = 0; k + 4 <= bytesMiniFat.size(); k += 4)
                miniFat << u32(bytesMiniFat, k);
            const int tamMini = 1 << u16(m_b, 0x20);
            // Mini sectors count from the start of the mini stream, with no header to skip, so the
            // offset is n * tamMini without the + 1 of setor.
            r = cadeia(inicio, miniFat, [&](quint32 n) {
                const qint64 ini = qint64(n) * tamMini;
                return ini + tamMini <= mini.size() ? mini.mid(ini, tamMini) : QByteArray();
            });
        } else {
            r = cadeia(inicio, m_fat, leSetor);
        }
        // A chain is made of whole sectors; the padding after the stream's stated size is cut so
        // that it is not parsed as records.
        return r.left(tamanho);
    }
    static QString erroExcel(int codigo)
    {
        switch (codigo) {
        case 0x00: return QStringLiteral("#NULL!");
        case 0x07: return QStringLiteral("#DIV/0!");
        case 0x0F: return QStringLiteral("#VALUE!");
        case 0x17: return QStringLiteral("#REF!");
        case 0x1D: return QStringLiteral("#NAME?");
        case 0x24: return QStringLiteral("#NUM!");
        default: return QStringLiteral("#N/A");
        }
    }
    void registros(const QByteArray& w)
    {
        // The first sheet's substream, from the first BOUNDSHEET of the workbook's globals.
        qsizetype i = 0, folha = -1;
        // Each record is a 2-byte type, a 2-byte length and that many bytes of data. A BOUNDSHEET
        // starts with the position of its sheet in the stream; the loop ends at the first one, or
        // at the EOF record of the globals. A cut-off record makes u32 give kFim, which the range
        // check below turns away.
        while (i + 4 <= w.size() && folha < 0) {
            const quint16 tipo = u16(w, i), tam = u16(w, i + 2);
            if (tipo == 0x0085)
                folha = u32(w, i + 4);
            if (tipo == 0x000A)
                break;
            i += 4 + tam;
        }
        if (folha <= 0 || folha >= w.size())
            return;
        i = folha;
        quint64 pendente = 0; // the cell whose text result comes in the next STRING record
        bool bPendente = false;
        while (i + 4 <= w.size()) {
            const quint16 tipo = u16(w, i), tam = u16(w, i + 2);
            const qsizetype d = i + 4;
            if (d + tam > w.size())
                break;
            if (tipo == 0x000A && i > folha)
                break;
            // The data holds the row at byte 0, the column at 2 and the 8-byte result from 6 to
            // 13. When the result's last two bytes are 0xFFFF it is not a number, and its first
            // byte tells the kind: 0 text, 1 logical, 2 error. Any other kind, such as an empty
            // text, stores nothing and the cell reads as "".
            if (tipo == 0x0006 && tam >= 20) {
                const quint64 chave = (quint64(u16(w, d)) << 16) | u16(w, d + 2);
                // A new formula cancels a text still awaited, so a later STRING record cannot land
                // in the wrong cell. Other records in between leave the wait as it is.
                bPendente = false;
                if (u16(w, d + 12) == 0xFFFF) {
                    const int tipoResultado = static_cast<unsigned char>(w.at(d + 6));
                    if (tipoResultado == 0) {
                        pendente = chave;
                        bPendente = true;
                    } else if (tipoResultado == 1) {
                        valores.insert(chave, w.at(d + 8) ? QStringLiteral("1") : QStringLiteral("0"));
                    } else if (tipoResultado == 2) {
                        valores.insert(chave, erroExcel(static_cast<unsigned char>(w.at(d + 8))));
                    }
                } else {
                    valores.insert(chave, TPlanilha::TextoNumero(qFromLittleEndian<double>(w.constData() + d + 6)));
                }
            } else if (tipo == 0x0207 && bPendente && tam >= 3) {
                // The count is in letters, and bit 0 of the next byte tells whether each takes two
                // bytes or one. The count is limited to the bytes the record really has.
                const int letras = u16(w, d);
                const bool bLargo = w.at(d + 2) & 1;
                const QByteArray bytes = w.mid(d + 3, tam - 3);
                valores.insert(pendente, bLargo ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                                                     std::min<qsizetype>(letras, bytes.size() / 2))
                                                : QString::fromLatin1(bytes.left(letras)));
                bPendente = false;
            }
            i = d + tam;
        }
    }
};

// Abre must succeed before rows are asked for; until then m_ultima is 0 and Proxima gives false.
// The destructor closes the handle, so the failing paths of Abre need no cleanup.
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
        // This must come before the search for the last row: linha takes formula values from this
        // table, and a final row made only of formulas would otherwise look empty and be left out.
        m_formulas.Le(sArquivo);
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
        // Goes upwards from the stated size and stops at the first row with a value: with 1000
        // formatted rows and the last value in row 40, it reads rows 1000 to 40 and sets m_ultima
        // to 40.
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
            // The position moves on before the row is read, so a row that fails is not tried
            // again. At the end erro is left as it came, and the caller tells the end from damage
            // by its being empty.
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
            // Empty cells go through the default branch as well: with no entry in the formula
            // table, value() gives an empty string.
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
                // A formula's cell: the value it last gave, as the workbook keeps it.
                t = m_formulas.valores.value((quint64(l) << 16) | c);
                break;
            }
            celulas.append(t);
        }
        // A row with nothing in it thus becomes an empty list, which is the test both Abre and
        // Proxima use to pass over it.
        while (!celulas.isEmpty() && celulas.last().isEmpty())
            celulas.removeLast();
        return true;
    }

    const void* m_h = nullptr;
    TFormulasXls m_formulas;
    unsigned int m_linhas = 0;
    unsigned short m_colunas = 0;
    // The 1-based number of the last row with a value. m_atual is the 0-based row to read next, so
    // reading stops when the two are equal.
    unsigned int m_ultima = 0;
    unsigned int m_atual = 0;
};

} // namespace

// The source comes back unopened; its Abre has to be called before anything else.
std::unique_ptr<TFormatoPlanilha> CriaFonteXls()
{
    return std::make_unique<TFonteXls>();
}
