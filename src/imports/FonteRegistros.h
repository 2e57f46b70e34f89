#pragma once
// Where the import's records come from, one at a time in one streamed pass: a record is the list
// of the field texts at the layout's positions. Text files (";"-separated or fixed columns) are
// read here in Windows-1252; a spreadsheet comes through ILeitorCelulas, the rows of cell texts
// of its reader.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Where one field sits: its position (a field number, the first character, a column; from 1) and,
// for fixed columns, its length.
struct TPosicaoCampo {
    int iPos = 0;
    int iTam = 0;
};

class IFonteRegistros {
public:
    virtual ~IFonteRegistros() = default;
    // False with a message naming the file when it is missing, empty or cannot be read.
    virtual bool Abre(const QString& sArquivo, QString& erro) = 0;
    // The next record's field texts, one per position given; false at the end, or on a read
    // failure with its message in erro (erro empty at a plain end).
    virtual bool Proximo(QStringList& registro, QString& erro) = 0;
    // The records read so far (the line or row number of the last one).
    virtual qint64 Lidos() const = 0;
    // How far the pass is, 0 .. 1000.
    virtual int Progresso() const = 0;
    // The last record plainly belongs to a file of another kind (a text line without any ";"
    // under a layout that reads more than its first field).
    virtual bool ForaDoModelo() const { return false; }
    // The fields the layout reads when the last record has fewer (0: none missing), and how many it has.
    virtual int CamposDoModelo() const { return 0; }
    virtual int CamposLidos() const { return 0; }
};

// A text file read line by line: the line without its end, in Windows-1252.
class TFonteTexto : public IFonteRegistros {
public:
    explicit TFonteTexto(QList<TPosicaoCampo> posicoes) : m_posicoes(std::move(posicoes)) {}
    bool Abre(const QString& sArquivo, QString& erro) override;
    bool Proximo(QStringList& registro, QString& erro) override;
    qint64 Lidos() const override { return m_lidos; }
    int Progresso() const override;

protected:
    virtual void campos(const QString& sLinha, QStringList& registro) const = 0;
    QList<TPosicaoCampo> m_posicoes;

private:
    QFile m_arquivo;
    QString m_nome;
    qint64 m_tamanho = 0;
    qint64 m_lidos = 0;
};

// ";" between fields (a field in double quotes may hold ";"): a field past a short line's last is
// empty, as an empty one.
class TFonteCSV : public TFonteTexto {
public:
    using TFonteTexto::TFonteTexto;
    bool ForaDoModelo() const override { return m_fora; }
    // A line short of the layout's last field: its fields would come in empty without a word.
    int CamposDoModelo() const override { return m_lidosCampos < m_maior ? m_maior : 0; }
    int CamposLidos() const override { return m_lidosCampos; }

protected:
    void campos(const QString& sLinha, QStringList& registro) const override;

private:
    mutable bool m_fora = false;
    mutable int m_maior = 0;
    mutable int m_lidosCampos = 0;
};

// Fixed columns: iTam characters from character iPos without the blanks that pad them on the
// right; a line that ends earlier gives the rest.
class TFonteColunas : public TFonteTexto {
public:
    using TFonteTexto::TFonteTexto;

protected:
    void campos(const QString& sLinha, QStringList& registro) const override;
};

// A spreadsheet reader's rows: cell texts, the first row first.
class ILeitorCelulas {
public:
    virtual ~ILeitorCelulas() = default;
    virtual bool Abre(const QString& sArquivo, QString& erro) = 0;
    virtual bool Proxima(QStringList& celulas) = 0; // false past the last row
    virtual int Linhas() const = 0;                 // rows in the sheet
    // Why Proxima stopped early: a file found damaged part-way; empty when the rows just ended.
    virtual QString Erro() const { return {}; }
};

// A spreadsheet source: the cell of each position's column (empty past the row's end), rows
// from the first, or from the second with a title row, up to iQtdLin rows (0: all of them).
class TFontePlanilha : public IFonteRegistros {
public:
    TFontePlanilha(std::unique_ptr<ILeitorCelulas> leitor, QList<TPosicaoCampo> posicoes, int iQtdLin = 0,
                   bool bTitulo = false);
    bool Abre(const QString& sArquivo, QString& erro) override;
    bool Proximo(QStringList& registro, QString& erro) override;
    qint64 Lidos() const override { return m_lidos; }
    int Progresso() const override;

private:
    std::unique_ptr<ILeitorCelulas> m_leitor;
    QList<TPosicaoCampo> m_posicoes;
    int m_qtd = 0;
    bool m_titulo = false;
    qint64 m_lidos = 0;
    int m_total = 0;
};
