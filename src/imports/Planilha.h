#pragma once
// A spreadsheet read row after row for the catalogue import: the first worksheet of an .xls
// (BIFF8, through libfreexl) or .xlsx workbook (its XML streamed from the zip, so a sheet of
// 100,000 rows is never held whole). Each cell comes as the text a layout's field sees: an empty
// cell "", a number with "," and no thousands separator and at most 15 significant digits
// (12.5 -> "12,5", 7 -> "7"), a text as it stands, a date "dd/MM/yyyy". The kind of workbook is
// told by the file's own first bytes, not by its name.
#include <QString>
#include <QStringList>

#include <memory>

// One workbook format: the rows that hold cells, in ascending order.
class TFormatoPlanilha {
public:
    virtual ~TFormatoPlanilha() = default;
    // False with the reason (without the file's name, which the caller adds).
    virtual bool Abre(const QString& sArquivo, QString& erro) = 0;
    // The number of the last row with a cell (1-based); 0 for an empty sheet.
    virtual int Linhas() = 0;
    // The next row that holds a cell: its number (1-based) and its cells from column A, empty
    // ones "" in between. False at the end (erro empty) or on a damaged part (erro set).
    virtual bool Proxima(int& iLinha, QStringList& celulas, QString& erro) = 0;
};

class TPlanilha {
public:
    TPlanilha();
    ~TPlanilha();
    TPlanilha(const TPlanilha&) = delete;
    TPlanilha& operator=(const TPlanilha&) = delete;

    // False with a Portuguese reason that names the file: missing, not a workbook, damaged,
    // protected by a password, without a worksheet.
    bool Abre(const QString& sArquivo, QString& erro);
    // The number of the last row with a cell; rows after it read as empty.
    int Linhas() const { return m_iLinhas; }
    // The row read last (0 before the first).
    int Linha() const { return m_iLinha; }
    // Row Linha() + 1 with its cells from column A (an empty row gives an empty list). False
    // past Linhas(), and when the file turns out damaged (Erro() tells where).
    bool Proxima(QStringList& celulas);
    QString Erro() const { return m_erro; }
    void Fecha();

    // The cell of a 1-based column of a row read ("" outside it).
    static QString Celula(const QStringList& celulas, int iColuna);
    // A number as the cell's text: "," for decimals, no thousands separator, 15 significant
    // digits, exponent form ("1E20", "1,5E-6") only for very large or very small numbers.
    static QString TextoNumero(double dValor);

private:
    std::unique_ptr<TFormatoPlanilha> m_fonte;
    QString m_sArquivo;
    QString m_erro;
    QString m_erroAdiante; // the damage met reading ahead, told once the rows before it are read
    int m_iLinhas = 0;
    int m_iLinha = 0;
    // The next row that holds a cell, read ahead (0 when none is left).
    int m_iProxima = 0;
    QStringList m_proxima;
    void leAdiante();
};
