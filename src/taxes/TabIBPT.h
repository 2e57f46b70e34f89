#pragma once
// The IBPT table TAB_NCM_IBPT: the approximate federal (national, imported) and state tax shares
// per NCM code, replaced whole by the contents of an IBPT CSV file, and searched.
//
// The file is read whole and every line checked before anything is written: a line that cannot
// be loaded (fields missing, a share that is no number, an NCM too long) is named by its number
// and what is wrong with it, and the table stays as it was. Only then is the table replaced, in
// one unit of work: a refusal of the engine half-way leaves the old table.
//
// What a line becomes (the file's lines after the header counted from 1; records of "tipo" other
// than "0" skipped, their numbers left as gaps in the keys; blank lines skipped):
// - CM_COD_IBPT its number, CM_NCM field 1, CM_TAB_ELA 0;
// - CM_DES_CRI field 4 in upper case, its points as commas, without accents, cut to 254 characters;
// - CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF fields 5, 6 and 7 ("." the decimal point, two decimals);
// - CM_VER_SAO the first 10 characters of field 12, in upper case, its points kept.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class TDMPrincipal;

class TTabIBPT {
public:
    explicit TTabIBPT(TDMPrincipal& principal);

    inline static const QString kCabecalho = QStringLiteral(
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;"
        "chave;versao;fonte");

    struct TLinha {
        int iCod = 0; // the line's number after the header
        QString sNCM, sDescricao, sVersao;
        qint64 iNac = 0, iImp = 0, iUF = 0; // hundredths of a percent
    };
    struct TLeitura {
        bool bCabecalho = false; // the first line is the IBPT header
        QString sErro;           // the first line that cannot be loaded: "Linha 12: ..." (empty: none)
        int iTotal = 0;          // the file's lines, header included
        QList<TLinha> linhas;    // the records of type "0"
    };
    // The file's text: UTF-8 or UTF-16 after their byte-order mark, otherwise Windows-1252.
    static QString Decodifica(const QByteArray& bytes);
    // The file read and checked; nothing is written.
    static TLeitura Le(const QByteArray& bytes);

    // Replaces the table by the records read, in one unit of work; the progress counts the rows.
    // Throws TErroBanco (the old table kept) when the engine refuses.
    using Progresso = std::function<void(int feitos, int total)>;
    void Substitui(const TLeitura& leitura, const Progresso& progresso = {});

    // "Carregar *.csv IBPT" once the file is chosen: the header check, the question, the log line,
    // the load with the wait window "Importando [n/total]" and the notices. True when loaded.
    bool Carrega(const QString& sArquivo);

    // The search of the window: every row when the text is blank after trimming, otherwise the
    // rows whose description or NCM contains the text as typed; by NCM. Its columns: NCM,
    // description, version, the national, imported and state shares.
    static QString Consulta(const QString& sTexto, QVariantList& valores);

    // The row an NCM takes: the NCM itself when it has 8 characters or more, else the first row
    // starting with it; while none is found, the NCM less its last character as a prefix, down to
    // 4 characters. `busca` looks for one key (as a prefix or whole) and says whether a row was
    // found. An empty NCM finds nothing. The one rule of the single product's and the whole
    // catalogue's loads.
    using BuscaNCM = std::function<bool(const QString& sChave, bool bPrefixo)>;
    static bool ProcuraNCM(const QString& sNCM, const BuscaNCM& busca);
    // Origins 0, 3, 4 and 5 are national goods; the others imported.
    static bool OrigemNacional(const QString& sOrigem);
    // The approximate share (hundredths of a percent) of an NCM and origin from the table, the
    // first row in the file's order (lowest CM_COD_IBPT): national or imported federal share plus
    // the state share. False when no row matches. Throws TErroBanco when the engine refuses.
    bool Percentual(const QString& sNCM, const QString& sOrigem, qint64& iPorcento) const;

private:
    TDMPrincipal& m_p;
};
