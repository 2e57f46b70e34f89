/*
 * Records a manual stock entry for one product: the window collects quantity, value, date,
 * supplier and note, and a helper without widgets checks them and writes one row of TAB_ITE_NF.
 * The window builds on TFrmMovManual, which holds the shared fields; the override Carrega fills in
 * the defaults for a product, and Posta passes the typed values to DaEntrada. The outcome comes
 * back through Posta as the new key, or as -1 when a check fails.
 */
#include "stock/FrmEntrmanual.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "finance/AjudaFinanceiro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "suppliers/Fornecedores.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

REGISTRA_JANELA(TFrmEntrmanual);

TEntrManual::TEntrManual(TDMPrincipal& principal) : m_p(principal) {}

QStringList TEntrManual::Fornecedores()
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_RAZ_SOC IS NOT NULL "
                                                             "ORDER BY CM_RAZ_SOC"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Confere runs first and fills dQtd and dValor; when it refuses, the method returns -1 before
// anything is written.
int TEntrManual::DaEntrada(int iCodEst, const TEditValor& quantidade, const TEditValor& valor, const QDate& data,
                           const QString& fornecedor, const QString& obs)
{
    double dQtd = 0, dValor = 0;
    if (!MovManual::Confere(m_p.Mensagens(), quantidade, valor, data.isValid(),
                            {s("Valor de compra deve ser preenchido."), s("Data da entrada deve ser preenchida."),
                             s("Valor de compra")},
                            dQtd, dValor))
        return -1;
    const QVariant total = MovManual::Total(dQtd, dValor).ParaColuna();
    // The statement has ten placeholders but the list has nine values: the first, CM_COD_ITE, is
    // the key that Grava supplies. Any new column must keep the rest in this order. Unit value and
    // total each go in twice, as purchase and as cost. Supplier and note are cut to 200 and 100
    // characters.
    return MovManual::Grava(m_p, QStringLiteral("TAB_ITE_NF"), QStringLiteral("CM_COD_ITE"),
                            QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT, "
                                           "CM_CUSTO_UNI, CM_CUSTO_TOT, CM_DAT_ENT, CM_FOR_NEC, CM_OBS) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {iCodEst, dQtd, dValor, total, dValor, total, data, fornecedor.left(200), obs.left(100)});
}

TFrmEntrmanual::TFrmEntrmanual(TDMPrincipal& principal, QWidget* pai)
    : TFrmMovManual(principal, pai, "FrmEntrmanual", s("ENTRADA MANUAL"), s("DADOS DA ENTRADA")), m_entrada(principal)
{
    edtData = cria<TEditData>(m_dados, "edtData");
    auto* fornecedor = new QWidget(m_dados);
    auto* lf = new QHBoxLayout(fornecedor);
    lf->setContentsMargins(0, 0, 0, 0);
    cmbFornecedor = cria<QComboBox>(fornecedor, "cmbFornecedor");
    cmbFornecedor->setEditable(true);
    // Without NoInsert, pressing Enter on a typed name would add it to the list of registered
    // suppliers.
    cmbFornecedor->setInsertPolicy(QComboBox::NoInsert);
    ImgFornecedor = cria<QToolButton>(fornecedor, "ImgFornecedor");
    ImgFornecedor->setText(QStringLiteral("..."));
    ImgFornecedor->setToolTip(QStringLiteral("SELECIONAR FORNECEDOR"));
    lf->addWidget(cmbFornecedor, 1);
    lf->addWidget(ImgFornecedor);
    BtnDarEntrada = cria<QPushButton>(this, "BtnDarEntrada");
    BtnDarEntrada->setText(s("Dar entrada"));
    Monta(QStringLiteral("Valor de compra"), {{s("Data de entrada"), edtData}, {QStringLiteral("Fornecedor"), fornecedor}},
          100, BtnDarEntrada,
          AjudaFinanceiro::CriaBotao(m_p, this, {{QString(), {AjudaFinanceiro::PassoAPasso(s("Manual passo-a-passo"), 4)}}}));
    connect(ImgFornecedor, &QToolButton::clicked, this, &TFrmEntrmanual::ImgFornecedorClick);
}

void TFrmEntrmanual::Carrega(const MovManual::TProduto& produto)
{
    cmbFornecedor->addItems(m_entrada.Fornecedores());
    // Filling an empty combo selects its first supplier. Clearing the selection also clears the
    // edit text, so it has to come before the default text is set.
    cmbFornecedor->setCurrentIndex(-1);
    cmbFornecedor->setEditText(QStringLiteral("Entrada Manual"));
    edtValor->DefineValor(produto.valorCompra.Reais());
    edtData->setDate(m_p.DataServidor());
}

void TFrmEntrmanual::ImgFornecedorClick()
{
    // A cancelled choice, or a supplier without a company name, leaves the text already in the
    // field.
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    if (f && !f->sRazaoSocial.isEmpty())
        cmbFornecedor->setEditText(f->sRazaoSocial);
}

int TFrmEntrmanual::Posta()
{
    return m_entrada.DaEntrada(iCodEst, *edtQuantidade, *edtValor, edtData->date(), cmbFornecedor->currentText(),
                               edtObs->text());
}
