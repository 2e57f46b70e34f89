#pragma once
// A supplier payment without its widgets (TFrmPgtFornec shows it): the TAB_PGT_FORNEC row, the
// product entries it pays (TAB_CTR_NF_PGT_FORNEC), its parts (TAB_FOR_PGT_FORNEC) in the forms
// "DIN", "CAR", "CCR", "CHQ", "TER", "BLT", "DEP" and "CRD", each part but "CCR" and "CRD"
// mirrored in the ledger by TFrmQuerys1::LancaPagtoFornec, and the totals.
//
// Figures in cents: E the entries' totals, "A pagar" P = surcharge + E - discount, L the parts'
// values, "Dívida Restante" R = P - L kept with its sign (the dialogs propose it).
//
// A new payment is a draft until its conclusion: its key comes from the table's generator when
// the window opens, but its entries, parts, discount and surcharge are held in memory (shared by
// the window and its part dialogs through the key, in this process only), and "Concluir
// Pagamento" writes the header, the entries taken, the parts with their mirrors and what they
// take, in one unit of work. A window left without concluding, or a station that dies with it
// open, leaves no row. What two stations may take is taken at the conclusion by a conditional
// update whose row count decides: an entry only from "EM ABERTO" (and only when no expense of its
// own carries it), a cheque only while it has no destination, a credit only while "DISPONÍVEL";
// one lost refuses the whole conclusion, leaves it out of the draft and is told.
//
// A stored payment (reopened from the controls) is changed row by row, each action one unit of
// work with its recalculation: a part with its mirror and what it takes, a removal with what it
// gives back, the cancellation.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TDMPrincipal;
class QSqlDatabase;

struct TEntradaPgtFornec {
    int iCodNF = -1;
    QString sNr;
    QDate data;
    TCentavos produtos, st, frete, seguro, outros, desconto, geral;
};

struct TPartePgtFornec {
    int iCod = -1;
    QDate data, bomPara, lembrete;
    QString sForma;
    TCentavos valor;
    QString sParcela, sNumero;
    bool bBaixa = false, bFluxo = false;
    QString sAgencia, sBanco, sConta;
    int iCodPgt = -1; // the cheque ("TER") or the credit ("CRD")
    int iCodBco = -1;
};

// A part as a dialog hands it over.
struct TNovaPartePgtFornec {
    QString sForma;
    TCentavos valor;
    QDate data, bomPara, lembrete; // lembrete invalid: none
    QString sNumero, sParcela = QStringLiteral("1/1"), sAgencia, sBanco;
    bool bBaixa = false, bFluxo = false;
    int iCodBco = -1, iCodPgt = -1, iCodCli = -1;
};

class TPgtFornec {
public:
    explicit TPgtFornec(TDMPrincipal& principal);
    ~TPgtFornec();
    TPgtFornec(const TPgtFornec&) = delete;
    TPgtFornec& operator=(const TPgtFornec&) = delete;

    int iCodPgt = -1;
    int iCodFor = -1;
    QString sFornecedor, sFantasia, sCnpj, sStatus;
    QList<TEntradaPgtFornec> Entradas;
    QList<TPartePgtFornec> Partes;
    TCentavos sendoPago, desconto, acrescimo, aPagar, lancado, divRestante;

    // A payment below 1 is begun as a draft for supplier iCodFornec (a key from the generator,
    // nothing stored) with the entries of the key list; then everything is read.
    void Abre(int iCodPagamento, int iCodFornec, const QString& sEntradas = QString());
    // The payment of iCodPgt: the draft of that key open in this process, else the stored rows.
    void Le();
    // Whether nothing of it is stored yet.
    bool Rascunho() const { return m_r != nullptr; }
    // Attaches the entries of a key list ("12;15;"); an entry no longer "EM ABERTO", or carried
    // by expenses of its own, is left out and told. How many were attached.
    int IncluiEntradas(const QString& sLista);
    bool RemoveEntrada(int iLinha);
    // The totals stored in the payment row; joins the caller's unit of work.
    void Recalc();
    void DefineDesconto(TCentavos valor);
    void DefineAcrescimo(TCentavos valor);

    // The account a dialog names: the one of that name, else the internal account.
    int ContaPeloNome(const QString& sNome) const;
    // One part written with its mirror; its key.
    int LancaParte(const TNovaPartePgtFornec& parte);
    // The single-value dialogs ("DIN", "CAR", "CCR", "DEP"): the checks, then the part.
    bool LancaUnica(const QString& sForma, const QString& sValor, const QDate& data, const QString& sConta,
                    const QDate& bomPara = QDate(), const QDate& lembrete = QDate());
    // The splits ("BLT", "CHQ"): the checks, then n parts a month apart, numbered on from an
    // integer number. False with nothing written when a check fails.
    struct TParcelamento {
        QString sForma;
        QString sParcelas = QStringLiteral("1");
        QString sTotal;
        QDate data, bomPara, lembrete;
        bool bLembrete = true, bFluxo = true;
        QString sNumero, sConta, sBanco, sAgencia;
    };
    bool LancaParcelas(const TParcelamento& p, int* iQtd = nullptr);
    // The keys of the parts the last LancaParcelas wrote, for its instalment editor.
    QList<int> UltimasParcelas;
    // 100,00 in 3: 33,33, 33,33, 33,34 (cut to the cent, the rest to the last).
    static std::vector<TCentavos> CalcParc(TCentavos total, int n);
    // The customer's cheques passed on (each only while it has no destination); how many.
    int PassaCheques(const QList<int>& cheques);
    // The supplier credit used whole, "Sem troco"; false (told) when another payment took it.
    bool UtilizaCredito(int iCodCred);
    // "Remover": the question, what the part took given back, the part and its mirror removed.
    bool RemoveParte(int iLinha);
    // The "Baixa"/"Fluxo" flags of a part saved with the form's rules; reopening a part needs
    // right 9.
    bool AlteraFlags(int iLinha, bool bBaixa, bool bFluxo);
    bool AlteraValor(int iLinha, TCentavos valor);
    // The other changes of the parts grid's menu, each for the forms that have that field.
    enum class TAlteracao { BomPara, Lembrete, Numero, BancoConta };
    // Before asking for the new value: false (told) with no part selected or a form without it.
    bool PodeAlterar(int iLinha, TAlteracao a);
    // The change written (and the part posted to the ledger again but for the reminder): a
    // date, the number as typed (refused, told, when blank) or the account's key.
    bool Altera(int iLinha, TAlteracao a, const QVariant& valor);
    // One instalment of a split edited: its good-for date, reminder and value (with its mirror).
    void AlteraParcela(int iCod, const QDate& bomPara, const QDate& lembrete, TCentavos valor);

    bool Concluir();
    bool Cancelar();

    static QString TextoForma(const QString& sForma);
    static QString Valor(TCentavos v) { return v.Texto(); }

    struct TRascunho;

private:
    QSqlDatabase db() const;
    bool prende();
    TRascunho* anexa();
    void leFornecedor();
    void recalcBanco();
    int gravaParte(const TNovaPartePgtFornec& t);
    bool passaCheque(const TNovaPartePgtFornec& t);
    bool tomaCredito(int iCodCred, const QDate& hoje);
    bool concluiRascunho();
    void largaRascunho();
    TDMPrincipal& m_p;
    std::shared_ptr<TRascunho> m_r;
    bool m_bDono = false;
};
