/*
 * Fills the marking grid of TFrmSelMarcados with the portfolio sendings of one cash day and
 * records the marked ones through TDifCaixa. The opener must set iCodCxa and iCodDiaCxa before
 * showing it, as FormShow reads with them.
 */
#include "cash/FrmSelEnviosCarteira.h"

#include "ui/Cadastro.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QLineEdit>

REGISTRA_JANELA(TFrmSelEnviosCarteira);

TFrmSelEnviosCarteira::TFrmSelEnviosCarteira(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelMarcados(principal, parent, "GrdEnvios",
                      {s("Origem"), s("Número"), s("Valor Total"), s("Cliente"), s("Informação adicional")},
                      s("Total Selecionado:"), "LblTotal")
{
    setObjectName(QStringLiteral("FrmSelEnviosCarteira"));
    setWindowTitle(s("ENVIOS A CARTEIRA"));
    GrdEnvios = m_grade;
    LblTotal = m_total;
}

void TFrmSelEnviosCarteira::FormShow()
{
    TentaCadastro(m_p, [this] {
        EdtCaixa->setText(TDifCaixa::DescricaoCaixa(m_p, iCodCxa));
        m_envios = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).Envios();
    });
    QList<QStringList> linhas;
    QList<TCentavos> valores;
    // Texts and values are built in the order of m_envios, so a grid row number is also a position
    // in that list.
    for (const TEnvioDif& e : m_envios) {
        linhas << QStringList{e.sOrigem, e.sNumero, e.iTotal.Texto(),
                              e.sCliente, e.sInfo};
        valores << e.iTotal;
    }
    Preenche(linhas, valores);
}

void TFrmSelEnviosCarteira::Concluido()
{
    QList<TEnvioDif> marcados;
    for (int i : Marcadas())
        marcados << m_envios.value(i);
    // The -1 stays if AdicionaEnvios does not get to return a result, and the window then remains
    // open with its marks. A result of 0 closes it too.
    int n = -1;
    TentaCadastro(m_p, [&] { n = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).AdicionaEnvios(marcados); });
    if (n >= 0)
        accept();
}
