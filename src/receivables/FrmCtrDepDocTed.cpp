/*
 * Builds the window of deposit, DOC and TED receipts on the shared receipts frame, adding an
 * account filter, a total and two marks that cover the whole grid. The constructor hands the
 * filter box, the total box and the columns to monta, and the overrides then supply what differs
 * here. On listing, lista turns the controls into one filter, which both the grid query and the
 * total use. Changes to the receipts go through Logica, and the bulk marks list again afterwards
 * so that the grid shows what is stored.
 */
#include "receivables/FrmCtrDepDocTed.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "receivables/FrmDMImpCtrPrevisto.h"
#include "context/DMPrincipal.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>

TFrmCtrDepDocTed::TFrmCtrDepDocTed(TDMPrincipal& principal, QWidget* parent)
    : TFrmCtrRecebimentos(principal, parent, "FrmCtrDepDocTed", s("CONTROLE DE RECEBIMENTOS EM DEPÓSITO DOC. TED.")), Logica(principal)
{
    // Kept as a replaceable function, which alteraDados passes on, so another opener can be set
    // without touching that method. It captures this, so a copy must not outlive the window.
    Abre = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreModalEsmaecido(sClasse, m_p, this, props);
    };
    auto* pesquisa = new QGroupBox(s("Banco/Conta"), this);
    auto* layPesq = new QHBoxLayout(pesquisa);
    // The accounts are given as a function, not as a finished list, so they can be queried again
    // later.
    CmbBcoConta = criaContas(pesquisa, "CmbBcoConta", [this] { return Logica.Contas(); });
    CmbBcoConta->setMinimumContentsLength(30);
    layPesq->addWidget(CmbBcoConta);
    layPesq->addStretch();
    auto* total = new QGroupBox(s("TOTAL"), this);
    EdtTotal = CriaSomenteLeitura(total, "EdtTotal", true);
    EdtTotal->setText(QStringLiteral("0,00"));
    (new QHBoxLayout(total))->addWidget(EdtTotal);

    m_topicosAjuda = {s("Visualizar/Gerar/Imprimir relatório de recebimentos de Dep. DOC. TED.")};
    m_sPaginaAjuda = QStringLiteral("depdocted");
    m_bGuardaNumeros = false;
    monta(pesquisa, total,
          {{"CM_COD_FATURA", "Fatura", TTipoColunaCtr::Fatura},
           {"NUMERO", "OS/Venda"},
           {"CM_DAT_PGT", "Data", TTipoColunaCtr::Data},
           {"CM_BOM_PAR", "Bom para", TTipoColunaCtr::Data},
           {"CM_VAL_PGT", "Valor", TTipoColunaCtr::Dinheiro},
           {"CM_BAX_PGT", "Baixa", TTipoColunaCtr::Caixa},
           {"CM_LAN_FLX", "Fluxo", TTipoColunaCtr::Caixa},
           {"BCOCONTA", "Banco/Conta"},
           {"NOMECLIENTE", "Cliente"},
           {"CM_OBS", "Observação"}},
          {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_VAL_PGT")});
    chkBaixados->setText(s("Quitados"));
    // findChild gives null when the menu has no action of that name, hence the test before
    // renaming it.
    if (QAction* alterar = PopGrade->findChild<QAction*>(QStringLiteral("AlterarDados1")))
        alterar->setText(s("Alterar Dados"));

    QAction* baixa = PopOpcoes->addAction(s("Marcar baixa (Todos da grade)"));
    baixa->setObjectName(QStringLiteral("MarcarBaixa1"));
    QAction* fluxo = PopOpcoes->addAction(s("Marcar Lançar no fluxo (Todos da grade)"));
    fluxo->setObjectName(QStringLiteral("MarcarFluxo1"));
    connect(baixa, &QAction::triggered, this, &TFrmCtrDepDocTed::MarcaBaixaTodos);
    connect(fluxo, &QAction::triggered, this, &TFrmCtrDepDocTed::MarcaFluxoTodos);
    // activated comes only from a choice by the user. Setting the index in code, as lista does,
    // does not send it and so cannot start a second listing.
    connect(CmbBcoConta, QOverload<int>::of(&QComboBox::activated), this, &TFrmCtrDepDocTed::Filtra);
}

void TFrmCtrDepDocTed::inicia()
{
    RecarregaContas();
}

void TFrmCtrDepDocTed::RecarregaContas()
{
    recarregaContas(CmbBcoConta, [this] { return Logica.Contas(); });
}

TFiltroCtrDepDocTed TFrmCtrDepDocTed::Filtro() const
{
    TFiltroCtrDepDocTed f;
    preencheFiltro(f);
    // Index 0 is the entry for all accounts and -1 is no choice; both leave sBcoConta empty. Index
    // 3, for example, filters by the text of that entry.
    f.sBcoConta = CmbBcoConta->currentIndex() > 0 ? CmbBcoConta->currentText() : QString();
    return f;
}

bool TFrmCtrDepDocTed::lista()
{
    // A box that has entries but no choice goes to the first one, so that what it shows agrees
    // with the filter built next.
    if (CmbBcoConta->currentIndex() < 0 && CmbBcoConta->count() > 0)
        CmbBcoConta->setCurrentIndex(0);
    const TFiltroCtrDepDocTed f = Filtro();
    m_modelo->setQuery(Logica.AbreLista(f));
    // An empty list needs no total query; a default TCentavos supplies the text instead.
    EdtTotal->setText((m_modelo->rowCount() > 0 ? Logica.Total(f) : TCentavos()).Texto());
    return true;
}

void TFrmCtrDepDocTed::altera(int iLinha, const QString& sCampo, const QVariant& valor)
{
    // Both ways of saving are handed over, with the field name that tells the two marks apart.
    alteraMarca(iLinha, sCampo, valor, [this](int c, bool b) { return Logica.AlteraBaixa(c, b); },
                [this](int c, bool b) { return Logica.AlteraFluxo(c, b); });
}

void TFrmCtrDepDocTed::MarcaBaixaTodos()
{
    try {
        Logica.MarcaBaixaTodos(m_modelo->rowCount(), codigosDaGrade());
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
    // Reached after an error too, so the grid never keeps showing a state that was not saved.
    Filtra();
}

void TFrmCtrDepDocTed::MarcaFluxoTodos()
{
    try {
        Logica.MarcaFluxoTodos(m_modelo->rowCount(), codigosDaGrade());
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
    Filtra();
}

void TFrmCtrDepDocTed::alteraDados()
{
    alteraDadosPgt(Abre, {{"bBancoConta", true}, {"bBomPara", true}, {"bObs", true}, {"bLembrete", false}, {"bTarifa", false}, {"bNumChq", false}});
}

void TFrmCtrDepDocTed::Imprimir(bool bDetalhada)
{
    if (!podeImprimir(bDetalhada, s("Não há relação de Depósito DOC. TED. a ser impressa.")))
        return;
    TFrmDMImpCtrDepDocTed imp(m_p);
    // The SQL text and its values must come from the same call, because the values fill the
    // placeholders of that text.
    const TConsultaRecebimentos c = Logica.Lista(Filtro());
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.bNumeros = chkNumeros->isChecked();
    imp.sDataPeriodo = TextoPeriodo();
    MarcasStatus(imp.bTodos, imp.bBaixados, imp.bPendentes, imp.bVencidos);
    imp.sTotal = EdtTotal->text();
    imp.sBancoConta = CmbBcoConta->currentText();
    imp.sCliente = EdtCliente->text();
    imp.iQtdCop = 1;
    imp.bDetalhada = bDetalhada;
    // A false result without an error text ends quietly; only a real message is shown.
    if (!imp.Imprimir() && !imp.Erro().isEmpty())
        mostraErro(imp.Erro());
}

REGISTRA_JANELA(TFrmCtrDepDocTed);
