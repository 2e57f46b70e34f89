#pragma once
// "RELAÇÃO DE OS/VENDAS EM ABERTO" without its widgets (TFrmEmAberto shows it): the open service
// orders (an insured one by its deductible, "FRANQUIA") and counter sales, by customer and by
// number. In add mode the chosen document becomes an item of the invoice being received and
// "FATURADA"; in deposit mode a deposit is taken on it through invoice receiving, the document
// staying open (TSinais, Sinais.h).
//
// The claim is TCaixa's conditional update from "EM ABERTO" with a row-count check, in one unit of
// work with the item, so of two stations taking one document exactly one gets it; the other is
// told, and the document leaves its list.
#include "context/Janelas.h"

#include "core/Dinheiro.h"

#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;
class QWidget;

// One row of the open list, or of the list of documents with a deposit.
struct TLinhaEmAberto {
    QString sTipo;     // "FRANQUIA", "OS", "VENDA" (trimmed)
    int iCodPK = -1;   // the order's or the sale's key
    int iCodCli = -1;
    int iNumero = 0;   // order number, or the sale's quote number
    QString sCliente, sComplemento;
    TCentavos iTotal;
    // the list of deposits only
    int iCodFaturaSinal = -1;
    TCentavos iSinal; // the deposit invoice's payments
};

// What both lists share: the customer and number filters and the rows.
class TListaEmAberto {
public:
    explicit TListaEmAberto(TDMPrincipal& principal);
    virtual ~TListaEmAberto() = default;

    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;

    int iCodclisel = 0; // 0: every customer ("TODOS")
    QString sNumero;    // digits; blank: any number
    QList<TLinhaEmAberto> Linhas;

    // The name of the customer filter: "TODOS" without one.
    QString NomeCliente() const;
    // The rows again with the filters, by number.
    virtual void filtra() = 0;
    // A valid row, or a notice and null.
    const TLinhaEmAberto* Linha(int iLinha, const QString& sNenhuma) const;

protected:
    // The rows of a select whose columns are TIPO, CODPK, NUMERO, TOTAL, COMPLEMENTO, CODCLI,
    // CLIENTE (and CODFATURA, SINAL), filtered here.
    void leLinhas(const QString& sUniao, const QVariantList& valoresUniao);
    int abre(const QString& sClasse, const Janelas::Propriedades& props);

    TDMPrincipal& m_p;
};

class TEmAberto : public TListaEmAberto {
public:
    explicit TEmAberto(TDMPrincipal& principal) : TListaEmAberto(principal) {}

    // ---- the opener's fields ----
    int iCodFatura = -1; // add mode: the invoice being received
    int iCodCxa = -1, iCodDiaCxa = -1;
    bool bAddNaFatura = false;
    bool bSelecionar = false; // deposit mode with the document already chosen
    QString sTipo;
    int iCodPK = -1;

    static QString SqlEmAberto();
    void filtra() override;

    // On show: deposit mode lists every customer; with bSelecionar the deposit is taken at once.
    // True when the window closes.
    bool Mostra();
    // "Selecionar", a double click or Enter. True when the window closes.
    bool Seleciona(int iLinha);

    // The claim from "EM ABERTO": unless NoDelay.txt, the random wait behind "Aguarde"; then the
    // conditional update inside the caller's unit of work. A missing document gives its notice.
    bool VerificaStatusEnvio(const QString& sTipoDoc, const QString& sStatus, int iCodDoc);
    // The claimed document made an item of iCodFatura with its value now; inside the caller's unit.
    void AdicionaItemFatura(const QString& sTipoDoc, int iCodDoc);
    // Add mode: the claim and the item in one unit of work. False after the notice that another
    // station has the document (the list is read again) or that it is gone.
    bool Adiciona(const QString& sTipoDoc, int iCodDoc);
    // Deposit mode: invoice receiving opened to take a deposit on the document; it makes the
    // deposit invoice, or reopens the document's one with its total following the document's.
    void ReceberSinal(const QString& sTipoDoc, int iCodDoc);
};
