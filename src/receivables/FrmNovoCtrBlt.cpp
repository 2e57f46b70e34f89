#include "receivables/FrmNovoCtrBlt.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "receivables/FrmDMImpCtrBlt.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TFrmNovoCtrBlt::TFrmNovoCtrBlt(TDMPrincipal& principal, QWidget* parent)
    : TFrmCtrRecebimentos(principal, parent, "FrmNovoCtrBlt", s("CONTROLE DE BOLETOS")), Logica(principal)
{
    Abre = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreModalEsmaecido(sClasse, m_p, this, props);
    };
    // the search and the buttons share the full-width row; the totals sit beside the period
    auto* pesquisa = new QWidget(this);
    auto* layLinha = new QHBoxLayout(pesquisa);
    layLinha->setContentsMargins(0, 0, 0, 0);
    auto* grupoPesq = new QGroupBox(s("PESQUISA"), pesquisa);
    auto* layPesq = new QGridLayout(grupoPesq);
    EdtNossNum = new QLineEdit(grupoPesq);
    EdtNossNum->setObjectName(QStringLiteral("EdtNossNum"));
    EdtNumBlt = new QLineEdit(grupoPesq);
    EdtNumBlt->setObjectName(QStringLiteral("EdtNumBlt"));
    CmbBco = criaContas(grupoPesq, "CmbBco", [this] { return Logica.Contas(); });
    CmbBco->setMinimumContentsLength(12);
    ChkEmit = new QCheckBox(s("Emitidos pelo sistema"), grupoPesq);
    ChkEmit->setObjectName(QStringLiteral("ChkEmit"));
    ChkManual = new QCheckBox(s("NÃO emitidos pelo sistema"), grupoPesq);
    ChkManual->setObjectName(QStringLiteral("ChkManual"));
    ChkEmit->setChecked(true);
    ChkManual->setChecked(true);
    layPesq->addWidget(new QLabel(s("Nosso número"), grupoPesq), 0, 0);
    layPesq->addWidget(EdtNossNum, 0, 1);
    layPesq->addWidget(new QLabel(s("Número do boleto"), grupoPesq), 0, 2);
    layPesq->addWidget(EdtNumBlt, 0, 3);
    layPesq->addWidget(new QLabel(s("Banco/Conta"), grupoPesq), 1, 0);
    layPesq->addWidget(CmbBco, 1, 1);
    layPesq->addWidget(ChkEmit, 1, 2);
    layPesq->addWidget(ChkManual, 1, 3);
    layLinha->addWidget(grupoPesq, 1);
    auto* botoes = new QGridLayout;
    BtnConfig = CriaBotao(pesquisa, "BtnConfig", s("Configurações"));
    BtnRemessas = CriaBotao(pesquisa, "BtnRemessas", s("Ctrl. de Remessas"));
    cxButton1 = CriaBotao(pesquisa, "cxButton1", s("Ler arq. *.RET"));
    botoes->addWidget(BtnConfig, 0, 0);
    botoes->addWidget(BtnRemessas, 0, 1);
    botoes->addWidget(cxButton1, 1, 0, 1, 2);
    layLinha->addLayout(botoes);

    auto* totais = new QGroupBox(s("TOTAL DA GRADE"), this);
    auto* form = new QGridLayout(totais);
    int iTotal = 0;
    const auto total = [&](QLineEdit*& e, const char* nome, const char* rotulo) {
        e = CriaSomenteLeitura(totais, nome, true);
        e->setText(QStringLiteral("0,00"));
        form->addWidget(new QLabel(s(rotulo), totais), iTotal / 2, (iTotal % 2) * 2);
        form->addWidget(e, iTotal / 2, (iTotal % 2) * 2 + 1);
        ++iTotal;
    };
    total(EdtTot, "EdtTot", "Cobrado:");
    total(EdtTotPgo, "EdtTotPgo", "Valor pago:");
    total(EdtTotTarifa, "EdtTotTarifa", "Tarifa:");
    total(EdtCred, "EdtCred", "Creditado:");

    m_topicosAjuda = {s("Alterar Banco/Conta do boleto"),
                      s("Configurar boletos"),
                      s("Dar baixa em pagamentos de boletos"),
                      s("Definir/Alterar data do lembrete do recebimento"),
                      s("Gerar arquivo de remessa de boleto com registro"),
                      s("Importar/Ler arquivos *.RET"),
                      s("Reimprimir boleto"),
                      s("Visualizar/Gerar/Imprimir relatório de recebimentos de boletos")};
    m_sPaginaAjuda = QStringLiteral("boletos");
    monta(pesquisa, totais,
          {{"CM_COD_FATURA", "Fatura", TTipoColunaCtr::Fatura},
           {"NUMERO", "OS/Venda"},
           {"CM_DAT_PGT", "Data", TTipoColunaCtr::Data},
           {"VENCIMENTO", "Vencimento", TTipoColunaCtr::Data},
           {"CREDITO", "Crédito", TTipoColunaCtr::Data},
           {"CM_NUM_CHQ", "Nº Boleto"},
           {"CM_NOS_NUM", "Nosso Número"},
           {"CM_PAR_CEL", "Parcela"},
           {"CM_VAL_PGT", "Cobrado", TTipoColunaCtr::Dinheiro},
           {"CM_DES_CNT", "Desconto", TTipoColunaCtr::Dinheiro},
           {"CM_VAL_PGO", "Pago", TTipoColunaCtr::Dinheiro},
           {"CM_TAR_BLT", "Tarifa", TTipoColunaCtr::Dinheiro},
           {"CREDITADO", "Creditado", TTipoColunaCtr::Dinheiro},
           {"CM_BAX_PGT", "Baixa", TTipoColunaCtr::Caixa},
           {"CM_LAN_FLX", "Fluxo", TTipoColunaCtr::Caixa},
           {"BCOCONTA", "Banco/Conta"},
           {"CM_OBS", "Observação"}},
          TCtrBlt::Ordens());
    if (QAction* alterar = PopGrade->findChild<QAction*>(QStringLiteral("AlterarDados1")))
        alterar->setText(s("Alterar Dados"));
    PopGrade->addSeparator();
    QAction* reimprimir = PopGrade->addAction(s("Reimprimir Boleto"));
    reimprimir->setObjectName(QStringLiteral("ReimprimirBoleto1"));
    connect(reimprimir, &QAction::triggered, this, &TFrmNovoCtrBlt::ReimprimirBoleto);
    BtnOpcoes->hide();

    connect(CmbBco, QOverload<int>::of(&QComboBox::activated), this, &TFrmNovoCtrBlt::Filtra);
    connect(EdtNossNum, &QLineEdit::returnPressed, this, &TFrmNovoCtrBlt::Filtra);
    connect(EdtNumBlt, &QLineEdit::returnPressed, this, &TFrmNovoCtrBlt::Filtra);
    connect(ChkEmit, &QCheckBox::clicked, this, &TFrmNovoCtrBlt::Filtra);
    connect(ChkManual, &QCheckBox::clicked, this, &TFrmNovoCtrBlt::Filtra);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmNovoCtrBlt::cxButton1Click);
    connect(BtnConfig, &QPushButton::clicked, this, &TFrmNovoCtrBlt::BtnConfigClick);
    connect(BtnRemessas, &QPushButton::clicked, this, &TFrmNovoCtrBlt::BtnRemessasClick);
}

void TFrmNovoCtrBlt::inicia()
{
    RecarregaContas();
}

void TFrmNovoCtrBlt::RecarregaContas()
{
    recarregaContas(CmbBco, [this] { return Logica.Contas(); });
}

TFiltroCtrBlt TFrmNovoCtrBlt::Filtro() const
{
    TFiltroCtrBlt f;
    preencheFiltro(f);
    f.sBcoConta = CmbBco->currentIndex() > 0 ? CmbBco->currentText() : QString();
    f.sNossoNum = EdtNossNum->text();
    f.sNumBlt = EdtNumBlt->text();
    f.bEmit = ChkEmit->isChecked();
    f.bManual = ChkManual->isChecked();
    return f;
}

bool TFrmNovoCtrBlt::lista()
{
    // neither origin ticked lists both
    if (!ChkEmit->isChecked() && !ChkManual->isChecked()) {
        ChkEmit->setChecked(true);
        ChkManual->setChecked(true);
    }
    if (CmbBco->currentIndex() < 0 && CmbBco->count() > 0)
        CmbBco->setCurrentIndex(0);
    const TFiltroCtrBlt f = Filtro();
    m_modelo->setQuery(Logica.AbreLista(f));
    const TTotaisCtrBlt t = m_modelo->rowCount() > 0 ? Logica.Totais(f) : TTotaisCtrBlt{};
    EdtTot->setText(t.cobrado.Texto());
    EdtTotPgo->setText(t.pago.Texto());
    EdtTotTarifa->setText(t.tarifa.Texto());
    EdtCred->setText(t.creditado.Texto());
    return true;
}

void TFrmNovoCtrBlt::altera(int iLinha, const QString& sCampo, const QVariant& valor)
{
    alteraMarca(iLinha, sCampo, valor, [this](int c, bool b) { return Logica.AlteraBaixaBlt(c, b, Abre); },
                [this](int c, bool b) { return Logica.AlteraFluxo(c, b); });
}

void TFrmNovoCtrBlt::alteraDados()
{
    alteraDadosPgt(Abre, {{"bBancoConta", true}, {"bBomPara", true}, {"bObs", true}, {"bLembrete", true}, {"bTarifa", false}, {"bNumChq", false}});
}

void TFrmNovoCtrBlt::imprime(bool bDetalhada)
{
    if (!podeImprimir(bDetalhada, s("Não há relação de boletos a ser impressa.")))
        return;
    TFrmDMImpCtrBlt imp(m_p);
    preparaImpressao(imp, bDetalhada);
    if (!(sCaminhoRelatorio.isEmpty() ? imp.Imprimir() : imp.GerarPDF(sCaminhoRelatorio)) && !imp.Erro().isEmpty())
        mostraErro(imp.Erro());
}

void TFrmNovoCtrBlt::preparaImpressao(TFrmDMImpCtrBlt& imp, bool bDetalhada)
{
    const TConsultaRecebimentos c = Logica.Lista(Filtro());
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.bNumeros = chkNumeros->isChecked();
    imp.sDataPeriodo = TextoPeriodo();
    MarcasStatus(imp.bTodos, imp.bBaixados, imp.bPendentes, imp.bVencidos);
    imp.bManual = ChkManual->isChecked();
    imp.bEmit = ChkEmit->isChecked();
    imp.sTotal = EdtTot->text();
    imp.sTotalPago = EdtTotPgo->text();
    imp.sTotalTarifado = EdtTotTarifa->text();
    imp.sCreditado = EdtCred->text();
    imp.sBancoConta = CmbBco->currentText();
    imp.sNBoleto = EdtNumBlt->text().trimmed().isEmpty() ? s("Sem Filtro") : EdtNumBlt->text().trimmed();
    imp.sNossoNum = EdtNossNum->text().trimmed().isEmpty() ? s("Sem Filtro") : EdtNossNum->text().trimmed();
    imp.sCliente = EdtCliente->text();
    imp.iQtdCop = 1;
    imp.bDetalhada = bDetalhada;
}

void TFrmNovoCtrBlt::cxButton1Click()
{
    QString sCaminho = sArquivoRetorno;
    if (sCaminho.isEmpty())
        sCaminho = QFileDialog::getOpenFileName(this, s("Selecione o arquivo"), QString(),
                                                s("Arquivo Retorno(*.RET, *.RST) (*.RET *.RST *.ret *.rst)"));
    if (sCaminho.isEmpty())
        return;
    Abre(QStringLiteral("TFrmLeRetornoBlt"), {{"sArquivo", sCaminho}});
    Filtra();
}

void TFrmNovoCtrBlt::ReimprimirBoleto()
{
    const int iLinha = LinhaAtual();
    if (iLinha < 0)
        return;
    IMensagens& msg = m_p.Mensagens();
    const QString sNosso = m_modelo->Valor(iLinha, QStringLiteral("CM_NOS_NUM")).toString().trimmed();
    const int iCli = m_modelo->Valor(iLinha, QStringLiteral("CM_COD_CLI")).toInt();
    if (sNosso.isEmpty()) {
        msg.Informacao(s("Só é possivel reimprimir BOLETOS emitidos pelo programa ZAVOR."), kAviso);
        return;
    }
    if (iCli <= 0) {
        msg.Informacao(s("Só é possivel reimprimir BOLETOS emitidos para clientes cadastrados."), kAviso);
        return;
    }
    const QString sParc = m_modelo->Valor(iLinha, QStringLiteral("CM_COD_PARC")).toString().trimmed();
    const QString sEmail =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_MAIL_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCli}).toString().trimmed();
    if (!sParc.isEmpty())
        Abre(QStringLiteral("TFrmOptionImpBoleto"), {{"iCodCli", iCli}, {"sEmail", sEmail}, {"sCodParc", sParc}});
    else
        Abre(QStringLiteral("TFrmEmiteBoleto"), {{"iCodCli", iCli}, {"sEmail", sEmail}, {"sNossoNum", sNosso}});
}

void TFrmNovoCtrBlt::BtnConfigClick()
{
    if (!m_p.TemAutorizacao(kTelaConfigBlt))
        return;
    Abre(QStringLiteral("TFrmConfigBLT"), {});
    Filtra();
}

void TFrmNovoCtrBlt::BtnRemessasClick()
{
    Abre(QStringLiteral("TFrmCtrRemessas"), {});
    Filtra();
}

REGISTRA_JANELA(TFrmNovoCtrBlt);
