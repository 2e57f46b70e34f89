#pragma once
// One finance entry (TAB_CONTAS) as the twin entry windows edit it, without their widgets:
// TFrmDespesa ("SAÍDA", outflows) and TFrmReceita ("ENTRADA", inflows) differ only in the texts
// and the few points TLadoConta names. The entry starts new (its defaults), as the expense of a
// product entry, as the income of an insurer receipt, as the next occurrence of a repeating
// entry, or read by its key; the window edits `d` and saves.
//
// The save runs the checks in their fixed order (the first that fails is told and nothing is
// written), asks what it must ask (the instalments an edit reaches, whether a repeating entry
// takes the change), and only then writes, in one unit of work: the entry, its instalments 2..N
// or its repeating entry, the edit carried to the chosen instalments or to the repeating entry,
// the repeating entry moved on, the settled flag of the supplier-payment part the entry mirrors
// and the status of its supplier payment or insurer receipt. A delete is the same: questions
// first, then one unit of work.
//
// Instalment series: N rows "k/N" whose CM_COD_PARCELAMENTO is the key of instalment 1, keys
// from the generator, so growing with k. Repeating entries (TAB_RECORRENCIA): the template and
// the due date of the next occurrence; its CM_COD_CONTA names the entry that made it, and is
// cleared when that entry goes, so a later entry never takes it over.
#include "core/Dinheiro.h"
#include "context/Janelas.h"
#include "finance/ClassificacaoFin.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class TDMPrincipal;
class QWidget;
class QSqlQuery;

enum class TLadoConta { Saida, Entrada };

namespace Recorrencia {
// The repetition codes in the lists' order ("NAO" first) and what the lists show.
QStringList Codigos();
QString Texto(const QString& sCodigo);
// One step of the code from d: 7 or 15 days, 1, 2, 3 or 6 calendar months (the day clamped to
// a shorter month's last), a year. Invalid for "NAO" or an unknown code.
QDate Proximo(const QDate& d, const QString& sCodigo);
// The same step of the month codes falling on day iDia of the month reached (its last day when
// shorter), so an entry of the 31st comes back to the 31st after February; iDia <= 0 as above.
QDate Proximo(const QDate& d, const QString& sCodigo, int iDia);
} // namespace Recorrencia

// The columns of the entry the window edits.
struct TDadosConta {
    int iCodConta = -1;
    int iTipo = 2;
    QDate cadastro, vencimento, lancamento;
    bool bPago = false;
    TCentavos valor, valorLan, juros, descontos;
    int iMeio = -1, iBcoCta = -1, iCateg = -1, iDescr = -1;
    QString sNumDoc;
    QString sTipoOrig = QStringLiteral("FORNECEDOR");
    int iOrig = -1, iCli = -1, iFor = -1, iFun = -1, iSeg = -1, iBcoOrig = -1;
    QString sHistorico;
    QString sRecorrencia = QStringLiteral("NAO");
    QString sParcela = QStringLiteral("1/1");
    int iParcelamento = -1, iRecorrencia = -1, iCodNF = -1, iRecebSeg = -1, iPgtFor = -1;
};

class TContaFinanceira {
public:
    TContaFinanceira(TDMPrincipal& principal, TLadoConta lado);

    // The choice of instalments an edit or a delete reaches (sAcao "ALTERAR" or "EXCLUIR"): by
    // default TFrmOptionConta with TDMPrincipal::sOpcao preset to "ESSA".
    std::function<QString(const QString& sAcao)> EscolheOpcao;
    // The instalment editor after a series was made; by default TFrmEdtParcela by class name.
    std::function<void(int iCodParc)> EditaParcelas;
    QWidget* pai = nullptr;

    TLadoConta lado;
    TDadosConta d;
    TDadosConta antes; // as the entry was when editing began
    bool bParcelado = false;
    bool bLancReco = false; // posting the next occurrence of repeating entry iCodReco
    int iCodReco = -1;
    // The occurrence's due date as read and the day the entry keeps (0: none kept yet): the save
    // takes the occurrence only while its next due date is still the one read.
    QDate vencRecoLido;
    int iDiaReco = 0;
    // The recurrence group of a new entry: "Tem data para acabar:" and "Qtde. de parcelas:".
    bool bTemFim = true;
    QString sQtdParcelas;

    bool EhNova() const { return d.iCodConta <= 0; }
    bool MostraDefinicaoRecorrencia() const { return EhNova() && !bLancReco; }

    // A new entry of kind iTipo with the defaults.
    void Novo(int iTipo);
    // Entry iCodConta read; false when it is gone.
    bool Abre(int iCodConta);
    // The expense of product entry iCodNF for that value (kind 3, "COMPRAS" / "ENTRADA DE PRODUTOS").
    void NovaDespesaEntradaProd(int iCodNF, TCentavos valor);
    // The income of insurer receipt iCodReceb (kind 1, "SEGURADORA" / "SERVICOS PRESTADOS").
    void NovaReceitaSeguradora(int iCodReceb, int iCodSeg, TCentavos valor);
    // The next occurrence of repeating entry iCodRecorrencia, unsaved; false when it is gone.
    bool LancaRecorrencia(int iCodRecorrencia);

    // The kind chosen in the list: category, description and free origin emptied when it changes.
    void MudaTipo(int iTipo);
    // "Pago"/"Recebido" ticked or cleared; false (told) when ticking an entry without value, and
    // when clearing a settled entry without right 9.
    bool MarcaPago(bool bPago);
    // " 3x R$33,33" while the typed quantity is a number above 0, else empty.
    QString Sugestao() const;
    // "usar": the value divided by the quantity.
    void UsaSugestao();

    // ---- the classification pickers (category, description, free origin) -------------------
    // The picker of that list for this entry's kind: its window class and what it lists and
    // creates (an expense's origin picker is "Destino"). False, told, for a description while
    // the entry has no category.
    bool Seletor(TTipoClassificacao tipo, QString& sClasse, TDefClassificacao& def);
    // The picker's properties for Janelas (the fields of def by their names).
    static Janelas::Propriedades PropriedadesSeletor(const TDefClassificacao& def);
    // The picker closed with the code it chose (0 for none): a code above 0 becomes the entry's category (its
    // description then emptied when it is another), description or free origin.
    void Escolhido(TTipoClassificacao tipo, int iCodigo);

    // The checks of the save in their order; false with the first failure told.
    bool Valida();
    // Valida, the questions, the unit of work. True when saved (d then holds the saved entry).
    bool Salva();
    // "Os seguintes campos foram alterados." and one line per changed field; empty when none.
    QString Alteracoes() const;
    // "Excluir": the questions, then the entry (its instalments by the chosen scope) and its
    // repeating entry in one unit of work. True when the window closes.
    bool Exclui();

    // The repeating entry of the entry: its CM_COD_RECORRENCIA when above 0, else the row made
    // by it; -1 when none.
    int RecorrenciaDaConta() const;
    static QString CodParaTipo(int iCodTipo);
    // The kinds the list offers, in its order.
    QList<int> Tipos() const;
    static QString NomeTipo(int iCodTipo);

private:
    QString texto(const char* sSaida, const char* sEntrada) const;
    void carrega(const QSqlQuery& q);
    void gravaConta(int iQtd);
    void cadastraParcelamento(int iQtd);
    // The template's columns whose value changed since editing began, in their fixed order.
    QList<QPair<QString, QVariant>> camposAlterados() const;
    void alteraParcelamento(const QString& sOpcao);
    void criaRecorrencia();
    void alterarRecorrencia(int iCodRecorrencia);
    // The occurrence taken: the next due date moves on, only while it is the one read; false when
    // another station posted it first.
    bool atualizaRecorrencia(int iCodRecorrencia);
    void depoisDeGravar();
    QString escolhe(const QString& sAcao);
    bool mudou() const;

    TDMPrincipal& m_p;
};
