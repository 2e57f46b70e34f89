/*
 * Records a manual exit of a supplies product, copying the product's code and description into the
 * row beside its key. Carrega proposes the supplies value and the server's date; Posta passes the
 * typed fields to DaSaida, which checks them, reads the product and the general settings, and then
 * writes. The date carries no time of day.
 */
#include "stock/FrmSaiManualInsumo.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_JANELA(TFrmSaiManualInsumo);

TSaiManualInsumo::TSaiManualInsumo(TDMPrincipal& principal) : m_p(principal) {}

int TSaiManualInsumo::DaSaida(int iCodEst, const TEditValor& quantidade, const TEditValor& valor, const QDate& data,
                              const QString& obs)
{
    double dQtd = 0, dValor = 0;
    if (!MovManual::Confere(m_p.Mensagens(), quantidade, valor, data.isValid(), MovManual::TextosSaida(), dQtd, dValor))
        return -1;
    MovManual::TProduto p;
    MovManual::LeProduto(m_p, iCodEst, p);
    m_p.AbreCfgGer();
    // Trimmed before the comparison, so "FAB  " still selects the manufacturer's code; another
    // value, even an empty one, selects the store code.
    const bool porFabricante = m_p.QryCfgGer.Texto(QStringLiteral("CM_CMP_BUS")).trimmed() == QLatin1String("FAB");
    // Eight values follow the key, which Grava supplies for the first placeholder. Texts are cut
    // to 50, 120 and 250 characters, so a 130-character description loses its last 10.
    return MovManual::Grava(m_p, QStringLiteral("TAB_INSUMO_VND"), QStringLiteral("CM_COD_INSUMO_VND"),
                            QStringLiteral("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_EST, CM_QTD, CM_VAL_UNIT, "
                                           "CM_VAL_TOT, CM_DATA, CM_TIPO, CM_CODIGO, CM_DESCRICAO, CM_OBS) "
                                           "VALUES (?, ?, ?, ?, ?, ?, 'MA', ?, ?, ?)"),
                            {iCodEst, dQtd, dValor, MovManual::Total(dQtd, dValor).ParaColuna(), data,
                             (porFabricante ? p.codFabricante : p.codLoja).left(50), p.descricao.left(120), obs.left(250)});
}

TFrmSaiManualInsumo::TFrmSaiManualInsumo(TDMPrincipal& principal, QWidget* pai)
    : TFrmMovManual(principal, pai, "FrmSaiManualInsumo", s("SAÍDA MANUAL"), s("DADOS DA SAÍDA")), m_saida(principal)
{
    edtData = cria<TEditData>(m_dados, "edtData");
    BtnDarSaida = cria<QPushButton>(this, "BtnDarSaida");
    BtnDarSaida->setText(s("Dar saída"));
    Monta(QStringLiteral("Valor"), {{s("Data da Saída"), edtData}}, 250, BtnDarSaida);
}

void TFrmSaiManualInsumo::Carrega(const MovManual::TProduto&)
{
    // The value is looked up by iCodEst, not taken from the product passed in, so iCodEst must
    // already be set here.
    edtValor->DefineValor(m_p.ValorInsumo(iCodEst));
    edtData->setDate(m_p.DataServidor());
}

int TFrmSaiManualInsumo::Posta()
{
    return m_saida.DaSaida(iCodEst, *edtQuantidade, *edtValor, edtData->date(), edtObs->text());
}
