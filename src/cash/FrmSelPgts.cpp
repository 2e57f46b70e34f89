/*
 * Lists the payments of one kind for a cash day in the marking grid and returns the keys of the
 * marked ones in sCodPgtsSel. The opener sets iCodCxa, iCodDiaCxa and sTipoPgt before showing the
 * window; FormShow reads with them, and Concluido passes the marked payments to TDifCaixa, whose
 * result is the choice.
 */
#include "cash/FrmSelPgts.h"

#include "core/FormaPagamento.h"
#include "ui/Cadastro.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QLineEdit>

REGISTRA_JANELA(TFrmSelPgts);

// Kinds are compared by the code of TFormaPagamento. A code that matches none of the five tests
// gets the last caption, so a new kind needs its own test here.
QString TFrmSelPgts::Titulo(const QString& sTipo)
{
    if (sTipo == Codigo(TFormaPagamento::Dinheiro))
        return s("RECEBIMENTOS EM DINHEIRO");
    if (sTipo == Codigo(TFormaPagamento::Cartao))
        return s("RECEBIMENTOS EM CARTÃO");
    if (sTipo == Codigo(TFormaPagamento::Cheque))
        return s("RECEBIMENTOS EM CHEQUE");
    if (sTipo == Codigo(TFormaPagamento::Boleto))
        return s("RECEBIMENTOS EM BOLETO");
    if (sTipo == Codigo(TFormaPagamento::Previsto))
        return s("RECEBIMENTOS PREVISTOS");
    return s("PAGAMENTOS EM CARTÃO");
}

TFrmSelPgts::TFrmSelPgts(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelMarcados(principal, parent, "GrdPgts", {s("Valor"), s("Parcela"), s("Data"), s("Bom para"), s("Informações")},
                      s("TOTAL MARCADO"), "LblTotalMarcado")
{
    setObjectName(QStringLiteral("FrmSelPgts"));
    // A provisional caption: sTipoPgt is set only after construction, and FormShow puts the right
    // one.
    setWindowTitle(Titulo(QString()));
    GrdPgts = m_grade;
    LblTotalMarcado = m_total;
}

void TFrmSelPgts::FormShow()
{
    setWindowTitle(Titulo(sTipoPgt));
    TentaCadastro(m_p, [this] {
        EdtCaixa->setText(TDifCaixa::DescricaoCaixa(m_p, iCodCxa));
        m_pgts = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).Pagamentos(sTipoPgt);
    });
    QList<QStringList> linhas;
    QList<TCentavos> valores;
    const QString dma = QStringLiteral("dd/MM/yyyy");
    // Grid rows follow m_pgts, which lets Concluido look payments up by row number. An invalid
    // date becomes an empty cell.
    for (const TPgtDia& p : m_pgts) {
        linhas << QStringList{p.iValor.Texto(), p.sParcela,
                              p.data.toString(dma), p.bomPara.toString(dma), p.sInformacoes};
        valores << p.iValor;
    }
    Preenche(linhas, valores);
}

void TFrmSelPgts::Concluido()
{
    // Cleared first, so that a choice from an earlier use cannot remain when nothing is marked
    // this time.
    sCodPgtsSel.clear();
    QList<TPgtDia> marcados;
    for (int i : Marcadas())
        marcados << m_pgts.value(i);
    TDifCaixa dif(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text());
    if (marcados.isEmpty()) {
        dif.SelecionaPagamentos(sTipoPgt, marcados); // the notice; the picker stays open
        return;
    }
    TentaCadastro(m_p, [&] { sCodPgtsSel = dif.SelecionaPagamentos(sTipoPgt, marcados); });
    accept();
}
