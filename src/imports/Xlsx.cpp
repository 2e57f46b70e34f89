/*
 * Streams the first sheet of an .xlsx workbook from its zip and turns each cell into text. Opening
 * follows the order of dependence: the workbook part names the sheet, shared strings and styles;
 * those two are loaded whole, because cells refer to them by index; then the sheet itself is read
 * twice. The first pass finds the last row with a value, and the second stays open as a cursor
 * that each call for a row moves forward. Every part is read through the same XML wrapper, which
 * must be closed before the zip is.
 */
#include "imports/Xlsx.h"

#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QVector>

#include <libxml/xmlreader.h>
#include <zip.h>

#include <cmath>

namespace {

// libxml2's reader over one member of the zip, decompressed as it is read.
class TMembroXml {
public:
    // Copying is ruled out because libxml2 keeps this object's address, both for reading bytes and
    // for reporting errors.
    TMembroXml() = default;
    TMembroXml(const TMembroXml&) = delete;
    TMembroXml& operator=(const TMembroXml&) = delete;
    ~TMembroXml()
    {
        // The reader goes first, since it takes its bytes from m_f. It was given no close
        // callback, so the zip member has to be closed here.
        if (r)
            xmlFreeTextReader(r);
        if (m_f)
            zip_fclose(m_f);
    }

    // False when the member is not in the zip (or cannot be read).
    bool Abre(zip_t* z, const QString& nome)
    {
        m_f = zip_fopen(z, nome.toUtf8().constData(), 0);
        if (!m_f)
            return false;
        // No network and no entity expansion: the file is outside input.
        r = xmlReaderForIO(&TMembroXml::le, nullptr, this, nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!r)
            return false;
        xmlTextReaderSetErrorHandler(r, &TMembroXml::anotaErro, this);
        return true;
    }

    // The next node: 1, 0 at the end, -1 when the XML is broken.
    int Le() { return xmlTextReaderRead(r); }
    int Tipo() const { return xmlTextReaderNodeType(r); }
    bool Inicio(const char* nome) const { return Tipo() == XML_READER_TYPE_ELEMENT && E(nome); }
    bool Fim(const char* nome) const
    {
        return Tipo() == XML_READER_TYPE_END_ELEMENT && E(nome);
    }
    // An element written as <c/> brings no end node. Code that sets a flag at a start tag and
    // clears it at the end tag must therefore ask this first, or the flag would stay set for the
    // nodes that follow.
    bool Vazio() const { return xmlTextReaderIsEmptyElement(r) == 1; }
    // White space counts as text, so a string made only of blanks keeps them.
    bool Texto() const
    {
        const int t = Tipo();
        return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA || t == XML_READER_TYPE_WHITESPACE
               || t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
    }
    // Whether the node's local name is that one, so that prefixed (x:row) and strict documents
    // read the same. Compared as bytes: a sheet has millions of nodes.
    bool E(const char* nome) const
    {
        const xmlChar* n = xmlTextReaderConstLocalName(r);
        return n && qstrcmp(reinterpret_cast<const char*>(n), nome) == 0;
    }
    QString Valor() const
    {
        const xmlChar* v = xmlTextReaderConstValue(r);
        return v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    }
    // The current element's attribute by its local name, whatever its namespace.
    QString Atributo(const char* local) const
    {
        // Matching the local name lets r:id be found as "id", while sheetId on the same element
        // does not match. An absent attribute gives an empty string.
        QString valor;
        if (xmlTextReaderMoveToFirstAttribute(r) == 1) {
            do {
                const xmlChar* n = xmlTextReaderConstLocalName(r);
                if (n && qstrcmp(reinterpret_cast<const char*>(n), local) == 0) {
                    valor = Valor();
                    break;
                }
            } while (xmlTextReaderMoveToNextAttribute(r) == 1);
            // Back to the element: otherwise Tipo, E and Vazio would answer for the attribute just
            // visited.
            xmlTextReaderMoveToElement(r);
        }
        return valor;
    }
    QString Erro() const { return m_erro; }

    xmlTextReaderPtr r = nullptr;

private:
    static int le(void* ctx, char* buf, int tam)
    {
        auto* m = static_cast<TMembroXml*>(ctx);
        // Follows libxml2's convention: the number of bytes read, 0 at the end, -1 on failure. The
        // count never exceeds tam, so it fits an int.
        const zip_int64_t n = zip_fread(m->m_f, buf, zip_uint64_t(tam));
        return n < 0 ? -1 : int(n);
    }
    static void anotaErro(void* arg, const char* msg, xmlParserSeverities, xmlTextReaderLocatorPtr)
    {
        auto* m = static_cast<TMembroXml*>(arg);
        // Keeps the first message only, as a single break in the XML often sets off others;
        // danificado shows it to the user.
        if (m->m_erro.isEmpty() && msg)
            m->m_erro = QString::fromUtf8(msg).trimmed();
    }
    zip_file_t* m_f = nullptr;
    QString m_erro;
};

// "AB12" -> column 28, row 12; 0 for a part that is missing.
void referencia(const QString& ref, int& coluna, int& linha)
{
    coluna = 0;
    linha = 0;
    int i = 0;
    // The letters are digits in base 26 that run from 1 to 26, with no zero: for "BC7", B gives 2,
    // then C gives 2 * 26 + 3 = 55, and the row is 7.
    for (; i < ref.size() && ref.at(i).isLetter(); ++i)
        coluna = coluna * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
    for (; i < ref.size() && ref.at(i).isDigit(); ++i)
        linha = linha * 10 + ref.at(i).digitValue();
}

// Whether a number format shows a date or a time: the built-in ones, and a format of the
// workbook's own with day, month, year, hour or second outside its quoted and bracketed parts.
bool formatoData(int id, const QString& codigo)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (codigo.isEmpty())
        return false;
    // Literal text is removed before looking for letters, or "[Red]0.00" would pass for a date
    // because of its d. What is left there is "0.00", a number; "DD/MM/YYYY" is lowered and found
    // to be a date.
    QString c = codigo;
    static const QRegularExpression aspas(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.|_.|\\*."));
    c.remove(aspas);
    c = c.toLower();
    if (c.contains(QLatin1String("general")))
        return false;
    for (const QChar ch : std::as_const(c))
        if (ch == QLatin1Char('d') || ch == QLatin1Char('m') || ch == QLatin1Char('y') || ch == QLatin1Char('h')
            || ch == QLatin1Char('s'))
            return true;
    return false;
}

// Once Abre has succeeded, the texts and styles no longer change and only the cursor moves.
class TFonteXlsx : public TFormatoPlanilha {
public:
    ~TFonteXlsx() override
    {
        // The cursor holds a member of the zip open, so it is released before the archive. The
        // archive is only read, hence discarded rather than closed with a save.
        m_cursor.reset();
        if (m_zip)
            zip_discard(m_zip);
    }

    bool Abre(const QString& sArquivo, QString& erro) override
    {
        xmlInitParser();
        int codigo = 0;
        m_zip = zip_open(QFile::encodeName(sArquivo).constData(), ZIP_RDONLY, &codigo);
        if (!m_zip) {
            erro = s("o arquivo está danificado ou não é uma planilha do Excel 2007 ou mais novo.");
            return false;
        }
        // Tells a sound zip that is something else, such as a text document, from a file that is
        // no zip at all.
        if (zip_name_locate(m_zip, "xl/workbook.xml", 0) < 0) {
            erro = s("o arquivo não contém uma pasta de trabalho do Excel.");
            return false;
        }
        // These usual names hold when the workbook's relations are absent or do not name the
        // parts.
        QString folha, compartilhadas = QStringLiteral("xl/sharedStrings.xml"), estilos = QStringLiteral("xl/styles.xml");
        if (!pastaDeTrabalho(folha, compartilhadas, estilos, erro))
            return false;
        if (!textosCompartilhados(compartilhadas, erro) || !leEstilos(estilos, erro))
            return false;
        m_sFolha = folha;
        // The rows are counted in a pass of their own up to the last one with a value: the size a
        // sheet states counts rows that only hold a format, and many writers state none.
        {
            TCursor contagem;
            if (!abreCursor(contagem, erro))
                return false;
            int linha = 0;
            QStringList celulas;
            while (proxima(contagem, linha, celulas, erro, true))
                m_iLinhas = linha;
            // proxima gives false both at the end and on damage, and only erro tells them apart,
            // so erro has to be empty when Abre is called. As this pass goes through the whole
            // sheet, broken XML in it is found at opening and not halfway through an import.
            if (!erro.isEmpty())
                return false;
        }
        // The compressed member is read forwards only, so the rows are served by a fresh cursor
        // that starts again at the top.
        m_cursor = std::make_unique<TCursor>();
        return abreCursor(*m_cursor, erro);
    }

    int Linhas() override { return m_iLinhas; }

    bool Proxima(int& iLinha, QStringList& celulas, QString& erro) override
    {
        return m_cursor && proxima(*m_cursor, iLinha, celulas, erro);
    }

private:
    // A pass over the sheet's rows.
    struct TCursor {
        TMembroXml x;
        bool bFim = false;
        // The number of the row met last, and in iColuna the column of its last cell. They supply
        // the position when a row or cell states none.
        int iLinha = 0;
        int iColuna = 0;
    };

    // The sheet opened and read up to its rows.
    bool abreCursor(TCursor& c, QString& erro)
    {
        if (!c.x.Abre(m_zip, m_sFolha)) {
            erro = s("a pasta de trabalho não tem nenhuma planilha.");
            return false;
        }
        int n;
        while ((n = c.x.Le()) == 1) {
            if (c.x.Inicio("sheetData")) {
                // An empty sheetData has no end tag to wait for, so the pass is over already.
                c.bFim = c.x.Vazio();
                return true;
            }
        }
        if (n < 0) {
            erro = danificado(c.x);
            return false;
        }
        // A sheet without sheetData is taken as an empty one, not as an error.
        c.bFim = true;
        return true;
    }

    // bConta: only whether the row holds a value, its cells left empty (the counting pass).
    bool proxima(TCursor& cur, int& iLinha, QStringList& celulas, QString& erro, bool bConta = false)
    {
        if (cur.bFim)
            return false;
        TMembroXml& x = cur.x;
        celulas.clear();
        int n;
        int coluna = 0, estilo = 0;
        QString tipo, valor;
        bool bValor = false, bInline = false, bTexto = false, bFonetica = false, bNaCelula = false;
        bool bComValor = false; // counting: a cell of the row holds something
        while ((n = x.Le()) == 1) {
            const int t = x.Tipo();
            if (t == XML_READER_TYPE_ELEMENT) {
                if (x.E("row")) {
                    bComValor = false;
                    int c = 0, l = 0;
                    // The row's r attribute is a bare number, so an "A" is put before it for
                    // referencia: "12" becomes "A12" and gives 12. Without the attribute l stays 0
                    // and the row follows the previous one.
                    referencia(QStringLiteral("A") + x.Atributo("r"), c, l);
                    cur.iLinha = l > 0 ? l : cur.iLinha + 1;
                    cur.iColuna = 0;
                    celulas.clear();
                    if (x.Vazio())
                        continue;
                } else if (x.E("c")) {
                    int c = 0, l = 0;
                    referencia(x.Atributo("r"), c, l);
                    // A cell without a reference goes right after the one before it; iColuna was
                    // set to 0 at the row's start, so the first such cell gets column 1.
                    coluna = c > 0 ? c : cur.iColuna + 1;
                    cur.iColuna = coluna;
                    tipo = x.Atributo("t");
                    // A cell without a style gives 0 here, the first entry of the style list.
                    estilo = x.Atributo("s").toInt();
                    valor.clear();
                    bNaCelula = true;
                    // With no end tag to come, the cell is placed at once, and bNaCelula is
                    // cleared so that later nodes are not taken as its content.
                    if (x.Vazio()) {
                        bNaCelula = false;
                        poeCelula(celulas, coluna, QString());
                    }
                } else if (bNaCelula && x.E("v")) {
                    bValor = !x.Vazio();
                } else if (bNaCelula && x.E("is")) {
                    bInline = !x.Vazio();
                } else if (bInline && x.E("t")) {
                    bTexto = !x.Vazio();
                } else if (bInline && x.E("rPh")) {
                    bFonetica = !x.Vazio();
                }
            } else if (x.Texto()) {
                // A value may arrive in several text nodes, so it is added up and only converted
                // at the cell's end. The counting pass looks at the bytes alone and builds no
                // string, which matters on a long sheet.
                if (bValor || (bTexto && !bFonetica)) {
                    if (!bConta)
                        valor += x.Valor();
                    else if (const xmlChar* v = xmlTextReaderConstValue(x.r); v && *v)
                        bComValor = true;
                }
            } else if (t == XML_READER_TYPE_END_ELEMENT) {
                if (x.E("v"))
                    bValor = false;
                else if (x.E("t"))
                    bTexto = false;
                else if (x.E("rPh"))
                    bFonetica = false;
                else if (x.E("is"))
                    bInline = false;
                else if (x.E("c") && bNaCelula) {
                    bNaCelula = false;
                    if (!bConta)
                        poeCelula(celulas, coluna, textoCelula(tipo, estilo, valor));
                } else if (x.E("row")) {
                    // When counting, the list holds at most empty cells from self-closed tags. A
                    // row without a value is therefore trimmed to nothing below, and the loop goes
                    // on to the next row.
                    if (bConta && bComValor) {
                        iLinha = cur.iLinha;
                        return true;
                    }
                    while (!celulas.isEmpty() && celulas.last().isEmpty())
                        celulas.removeLast();
                    if (!celulas.isEmpty()) {
                        iLinha = cur.iLinha;
                        return true;
                    }
                } else if (x.E("sheetData")) {
                    cur.bFim = true;
                    return false;
                }
            }
        }
        // Set after damage too, so a further call returns false at once instead of reading on from
        // a broken position.
        cur.bFim = true;
        if (n < 0)
            erro = danificado(x);
        return false;
    }

    static QString danificado(const TMembroXml& x)
    {
        return x.Erro().isEmpty() ? s("o arquivo está danificado.") : s("o arquivo está danificado (%1).").arg(x.Erro());
    }

    static void poeCelula(QStringList& celulas, int coluna, const QString& texto)
    {
        // Excel's last column, XFD, is 24 * 676 + 6 * 26 + 4 = 16384. A reference beyond it is
        // dropped, so the list cannot grow without limit.
        if (coluna < 1 || coluna > 16384)
            return;
        // Fills the gap with empty cells: with one cell in the list and column 4 coming, it grows
        // to four and the text goes to index 3. A column given twice keeps the later text.
        while (celulas.size() < coluna)
            celulas.append(QString());
        celulas[coluna - 1] = texto;
    }

    // The workbook's first sheet and the members its relations name.
    bool pastaDeTrabalho(QString& folha, QString& compartilhadas, QString& estilos, QString& erro)
    {
        QString idFolha;
        {
            TMembroXml w;
            if (!w.Abre(m_zip, QStringLiteral("xl/workbook.xml"))) {
                erro = s("o arquivo não contém uma pasta de trabalho do Excel.");
                return false;
            }
            int n;
            while ((n = w.Le()) == 1) {
                if (w.Inicio("workbookPr"))
                    m_b1904 = w.Atributo("date1904") == QLatin1String("1") || w.Atributo("date1904") == QLatin1String("true");
                // Only the first sheet in the workbook's order is taken. The loop still runs to
                // the end, so broken XML after it is noticed.
                if (w.Inicio("sheet") && idFolha.isEmpty())
                    idFolha = w.Atributo("id");
            }
            if (n < 0) {
                erro = danificado(w);
                return false;
            }
        }
        folha = QStringLiteral("xl/worksheets/sheet1.xml");
        TMembroXml rel;
        if (!rel.Abre(m_zip, QStringLiteral("xl/_rels/workbook.xml.rels")))
            return true;
        while (rel.Le() == 1) {
            if (!rel.Inicio("Relationship"))
                continue;
            QString alvo = rel.Atributo("Target");
            // Targets are relative to xl/ unless they start with a slash: "worksheets/sheet2.xml"
            // becomes "xl/worksheets/sheet2.xml", and "/xl/styles.xml" becomes "xl/styles.xml".
            alvo = alvo.startsWith(QLatin1Char('/')) ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
            const QString tipo = rel.Atributo("Type");
            if (!idFolha.isEmpty() && rel.Atributo("Id") == idFolha)
                folha = alvo;
            else if (tipo.endsWith(QLatin1String("/sharedStrings")))
                compartilhadas = alvo;
            else if (tipo.endsWith(QLatin1String("/styles")))
                estilos = alvo;
        }
        return true;
    }

    // The shared strings of the cells of type "s", each the text of its runs (phonetic guides aside).
    bool textosCompartilhados(const QString& membro, QString& erro)
    {
        TMembroXml x;
        if (!x.Abre(m_zip, membro))
            return true; // a workbook without text cells
        QString atual;
        bool bTexto = false, bFonetica = false, bItem = false;
        int n;
        while ((n = x.Le()) == 1) {
            const int t = x.Tipo();
            if (t == XML_READER_TYPE_ELEMENT) {
                if (x.E("si")) {
                    atual.clear();
                    // Every item must add exactly one entry, even an empty one, because cells
                    // refer to the strings by position: skipping one would shift all the texts
                    // after it.
                    bItem = !x.Vazio();
                    if (!bItem)
                        m_textos.append(QString());
                } else if (x.E("t"))
                    bTexto = !x.Vazio();
                else if (x.E("rPh"))
                    bFonetica = !x.Vazio();
            } else if (x.Texto()) {
                if (bItem && bTexto && !bFonetica)
                    atual += x.Valor();
            } else if (t == XML_READER_TYPE_END_ELEMENT) {
                if (x.E("t"))
                    bTexto = false;
                else if (x.E("rPh"))
                    bFonetica = false;
                else if (x.E("si") && bItem) {
                    bItem = false;
                    m_textos.append(atual);
                }
            }
        }
        if (n < 0) {
            erro = danificado(x);
            return false;
        }
        return true;
    }

    // Which cell styles show dates: the number format of each of cellXfs, in order.
    bool leEstilos(const QString& membro, QString& erro)
    {
        TMembroXml x;
        if (!x.Abre(m_zip, membro))
            return true;
        // The workbook's own formats by number. The format puts them before cellXfs, so the table
        // is complete when the styles are judged.
        QHash<int, QString> codigos;
        bool bCelulas = false;
        int n;
        while ((n = x.Le()) == 1) {
            if (x.Inicio("numFmt"))
                codigos.insert(x.Atributo("numFmtId").toInt(), x.Atributo("formatCode"));
            else if (x.Inicio("cellXfs"))
                bCelulas = !x.Vazio();
            else if (x.Fim("cellXfs"))
                bCelulas = false;
            else if (bCelulas && x.Inicio("xf")) {
                const int id = x.Atributo("numFmtId").toInt();
                m_estiloData.append(formatoData(id, codigos.value(id)));
            }
        }
        if (n < 0) {
            erro = danificado(x);
            return false;
        }
        return true;
    }

    QString textoData(double serial) const
    {
        // A serial is a count of days from this base with the time as its fraction: 45356.5 from
        // 1899-12-30 gives "05/03/2024 12:00:00".
        const QDate base = m_b1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
        const double dias = std::floor(serial);
        // Rounded to whole seconds, because the fraction of a time is rarely exact in binary and
        // cutting it off could lose a second.
        const qint64 segundos = qRound64((serial - dias) * 86400.0);
        const QDateTime d = QDateTime(base.addDays(qint64(dias)), QTime(0, 0)).addSecs(segundos);
        // Day 0 with a fraction is a time alone: 0.5 gives "12:00:00". In the 1904 system day 0 is
        // a real date, 01/01/1904, so it keeps its date.
        if (dias == 0 && segundos > 0 && !m_b1904)
            return d.time().toString(QStringLiteral("HH:mm:ss"));
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }

    // The type decides how valor is read, and the style matters only for a cell that is a number.
    // A cell without a type is such a number.
    QString textoCelula(const QString& tipo, int estilo, const QString& valor) const
    {
        if (tipo == QLatin1String("s")) {
            bool ok = false;
            // The value is an index into the shared strings; one that is not a number or lies
            // outside the list gives an empty cell.
            const int i = valor.trimmed().toInt(&ok);
            return ok && i >= 0 && i < m_textos.size() ? m_textos.at(i) : QString();
        }
        if (tipo == QLatin1String("str") || tipo == QLatin1String("inlineStr") || tipo == QLatin1String("e"))
            return valor;
        if (tipo == QLatin1String("b"))
            return valor.trimmed() == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
        if (tipo == QLatin1String("d")) {
            const QDateTime d = QDateTime::fromString(valor.trimmed(), Qt::ISODate);
            if (!d.isValid())
                return valor;
            return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy"))
                                           : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        if (valor.trimmed().isEmpty())
            return QString();
        bool ok = false;
        const double v = valor.trimmed().toDouble(&ok);
        if (!ok)
            return valor;
        // Both the style and the range must agree; a number outside the range stays a number even
        // in a date style.
        if (estilo >= 0 && estilo < m_estiloData.size() && m_estiloData.at(estilo) && v >= 0 && v < 2958466)
            return textoData(v);
        // Rounding to 15 digits hides binary remainders: a stored 0.30000000000000004 comes out as
        // "0,3".
        return TPlanilha::TextoNumero(v);
    }

    zip_t* m_zip = nullptr;
    std::unique_ptr<TCursor> m_cursor;
    QString m_sFolha;
    QStringList m_textos;
    // Indexed by a cell's s attribute: whether that style shows a date.
    QVector<bool> m_estiloData;
    bool m_b1904 = false;
    int m_iLinhas = 0;
};

} // namespace

// Nothing is opened yet: until Abre succeeds there is no cursor, and Proxima gives false.
std::unique_ptr<TFormatoPlanilha> CriaFonteXlsx()
{
    return std::make_unique<TFonteXlsx>();
}
