/*
 * Edits how the cash documents are printed, one grid row per document, together with separate
 * choices for NFC-e and SAT. The grid works on the TCadastro inside m_cfg, and two connections
 * keep the current row of both in step. Actions that reload the rows or open another window save
 * the pending row first through salvaPendente() and stop if it is refused, with focaRecusa()
 * leading the user to the refused field. mostra() then reads everything again. The two combos
 * stand outside this cycle and write as soon as an item is chosen.
 */
#include "cash/FrmConfigCaixa.h"

#include "cash/ConfigCaixa.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigCaixa);

Qt::ItemFlags TModeloConfigCaixa::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = TModeloCadastro::flags(indice);
    // The first column says which document the row is for, so it only shows the name; the other
    // columns keep the flags of the base model.
    if (CampoDa(indice.column()) == QLatin1String("CM_COD_IMP_CAIXA"))
        f &= ~Qt::ItemIsEditable;
    return f;
}

TFrmConfigCaixa::TFrmConfigCaixa(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_cfg(std::make_unique<TConfigCaixa>(principal))
{
    setObjectName(s("FrmConfigCaixa"));
    setWindowTitle(s("CONFIGURAÇÕES DE IMPRESSÃO DO CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);

    GrpImpressoes = cria<QGroupBox>(this, "GrpImpressoes");
    GrpImpressoes->setTitle(s("IMPRESSÕES DO CAIXA (PADRÃO)"));
    raiz->addWidget(GrpImpressoes, 1);
    auto* lay = new QVBoxLayout(GrpImpressoes);
    auto* radios = new QHBoxLayout;
    RdbDesseComputador = cria<QRadioButton>(GrpImpressoes, "RdbDesseComputador");
    RdbDesseComputador->setText(s("Desse computador"));
    RdbPadrao = cria<QRadioButton>(GrpImpressoes, "RdbPadrao");
    RdbPadrao->setText(s("Padrão"));
    radios->addWidget(RdbDesseComputador);
    radios->addWidget(RdbPadrao);
    radios->addStretch(1);
    lay->addLayout(radios);

    TCadastro& cad = m_cfg->CadastroLinhas();
    DbGridImpressoes = cria<TGradeCadastro>(GrpImpressoes, "DbGridImpressoes");
    Modelo = new TModeloConfigCaixa(cad,
                                    {{s("CM_COD_IMP_CAIXA"), s("Impressão")},
                                     {s("CM_OPCAO"), s("Opção de impressão")},
                                     {s("CM_MOD_ELO_IMP"), s("Modelo de impressão")},
                                     {s("CM_QTD_COPIAS"), s("Cópias")},
                                     {s("CM_COD_CFG_EXT"), s("Configuração bematech")}},
                                    this);
    DbGridImpressoes->setModel(Modelo);
    DbGridImpressoes->setSelectionBehavior(QAbstractItemView::SelectItems);
    DbGridImpressoes->verticalHeader()->hide();
    auto* delImp = new TDelegadoEscolhaGrade(DbGridImpressoes);
    auto* delOpcao = new TDelegadoEscolhaGrade(DbGridImpressoes);
    delOpcao->DefineItens(TConfigCaixa::Opcoes());
    auto* delModelo = new TDelegadoEscolhaGrade(DbGridImpressoes);
    delModelo->DefineItens(TConfigCaixa::Modelos());
    // Kept as a member, unlike the other delegates, because its list is loaded again after the
    // Bematech window closes. Column 3, the number of copies, gets no list and uses the grid's own
    // editor.
    m_delBematech = new TDelegadoEscolhaGrade(DbGridImpressoes);
    DbGridImpressoes->setItemDelegateForColumn(0, delImp);
    DbGridImpressoes->setItemDelegateForColumn(1, delOpcao);
    DbGridImpressoes->setItemDelegateForColumn(2, delModelo);
    DbGridImpressoes->setItemDelegateForColumn(4, m_delBematech);
    lay->addWidget(DbGridImpressoes, 1);

    auto* linha = new QHBoxLayout;
    BtnDefinirTodas = cria<QPushButton>(GrpImpressoes, "BtnDefinirTodas");
    BtnDefinirTodas->setText(s("Definir todas com..."));
    MnuDefinirTodas = cria<QMenu>(BtnDefinirTodas, "MnuDefinirTodas");
    QMenu* opcoes = MnuDefinirTodas->addMenu(s("Opções de impressão"));
    opcoes->setObjectName(s("MnuOpcoesImpressao"));
    for (const TItemEscolha& i : TConfigCaixa::Opcoes()) {
        QAction* a = opcoes->addAction(i.sLista);
        a->setObjectName(s("ActOpcao") + i.valor.toString());
        // The value is copied into the lambda, because the loop item is gone by the time the menu
        // is used.
        const QString valor = i.valor.toString();
        connect(a, &QAction::triggered, this, [this, valor] { DefineTodasOpcao(valor); });
    }
    QMenu* modelos = MnuDefinirTodas->addMenu(s("Modelo de impressão"));
    modelos->setObjectName(s("MnuModeloImpressao"));
    for (const TItemEscolha& i : TConfigCaixa::Modelos()) {
        QAction* a = modelos->addAction(i.sLista);
        a->setObjectName(s("ActModelo") + i.valor.toString());
        const QString valor = i.valor.toString();
        connect(a, &QAction::triggered, this, [this, valor] { DefineTodosModelo(valor); });
    }
    BtnDefinirTodas->setMenu(MnuDefinirTodas);
    BtnSalvar = cria<QPushButton>(GrpImpressoes, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnCancelar = cria<QPushButton>(GrpImpressoes, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    linha->addWidget(BtnDefinirTodas);
    linha->addStretch(1);
    linha->addWidget(BtnSalvar);
    linha->addWidget(BtnCancelar);
    lay->addLayout(linha);

    auto* fiscal = new QHBoxLayout;
    // Builds a labelled combo in the fiscal row. The item data holds the value to be stored;
    // mostra() looks it up with findData() and the Exit slots read it back, while the user sees
    // sLista.
    const auto combo = [this, fiscal](const char* nome, const QString& rotulo) {
        auto* l = new QLabel(rotulo, this);
        auto* c = cria<QComboBox>(this, nome);
        for (const TItemEscolha& i : TConfigCaixa::Opcoes())
            c->addItem(i.sLista, i.valor);
        l->setBuddy(c);
        fiscal->addWidget(l);
        fiscal->addWidget(c);
        fiscal->addSpacing(16);
        return c;
    };
    CmbNFCe = combo("CmbNFCe", s("NFC-e:"));
    CmbSAT = combo("CmbSAT", s("SAT CF-e:"));
    fiscal->addStretch(1);
    raiz->addLayout(fiscal);

    auto* botoes = new QHBoxLayout;
    BtnConfigBematech = cria<QPushButton>(this, "BtnConfigBematech");
    BtnConfigBematech->setText(s("Configurações Bematech"));
    BtnConfigMatricial = cria<QPushButton>(this, "BtnConfigMatricial");
    BtnConfigMatricial->setText(s("Configurações Matricial"));
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("Fechar"));
    botoes->addWidget(BtnConfigBematech);
    botoes->addWidget(BtnConfigMatricial);
    botoes->addStretch(1);
    botoes->addWidget(BtnFechar);
    raiz->addLayout(botoes);

    connect(RdbDesseComputador, &QRadioButton::clicked, this, &TFrmConfigCaixa::RdbDesseComputadorClick);
    connect(RdbPadrao, &QRadioButton::clicked, this, &TFrmConfigCaixa::RdbPadraoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmConfigCaixa::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmConfigCaixa::BtnCancelarClick);
    // activated is emitted only when the user picks an item, so the setCurrentIndex() calls in
    // mostra() do not write the values back.
    connect(CmbNFCe, &QComboBox::activated, this, &TFrmConfigCaixa::CmbNFCeExit);
    connect(CmbSAT, &QComboBox::activated, this, &TFrmConfigCaixa::CmbSATExit);
    connect(BtnConfigBematech, &QPushButton::clicked, this, &TFrmConfigCaixa::BtnConfigBematechClick);
    connect(BtnConfigMatricial, &QPushButton::clicked, this, &TFrmConfigCaixa::BtnConfigMatricialClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmConfigCaixa::reject);
    // Takes the grid to the cadastro's current row when the two differ, keeping the column. With
    // no current cell the column is -1, so 0 is used. The row comparison here and the one in the
    // next handler stop the two from calling each other without end.
    connect(&cad, &TCadastro::EstadoMudou, this, [this] {
        ajustaBotoes();
        const int atual = m_cfg->CadastroLinhas().Atual();
        if (atual >= 0 && DbGridImpressoes->currentIndex().row() != atual)
            DbGridImpressoes->setCurrentIndex(Modelo->index(atual, std::max(0, DbGridImpressoes->currentIndex().column())));
    });
    connect(DbGridImpressoes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                TCadastro& c = m_cfg->CadastroLinhas();
                if (!atual.isValid() || atual.row() == c.Atual())
                    return;
                // Posiciona() can refuse without failing, so its result is kept apart from that of
                // tenta(). Either way the grid has already moved and has to be taken back.
                bool ok = false;
                tenta([&] { ok = c.Posiciona(atual.row()); });
                if (!ok)
                    focaRecusa();
            });

    // The names of the documents and the Bematech configurations are read once the rows are.
    tenta([&] {
        m_cfg->Verifica();
        delImp->DefineItens(m_cfg->Impressoes());
        m_delBematech->DefineItens(m_cfg->ConfigsBematech());
    });
    mostra();
    resize(900, 560);
    // The document's name takes the room the lists leave.
    const int larguras[] = {0, 150, 170, 70, 200};
    // The loop starts at 1, so the 0 in the table is a mere placeholder that makes the index equal
    // the column number: column 3 gets 70.
    for (int c = 1; c < 5; ++c)
        DbGridImpressoes->horizontalHeader()->resizeSection(c, larguras[c]);
    LarguraPelosTitulos(DbGridImpressoes, s("Impressão"));
}

TFrmConfigCaixa::~TFrmConfigCaixa() = default;

bool TFrmConfigCaixa::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

void TFrmConfigCaixa::ajustaBotoes()
{
    const bool pendente = m_cfg->CadastroLinhas().Pendente();
    BtnSalvar->setEnabled(pendente);
    BtnCancelar->setEnabled(pendente);
}

// Puts the grid on the cadastro's current row, at the field it refused. If the user clicks row 5
// while row 2 is refused and Atual() is still 2, the grid returns to row 2. A field without a
// column gives a negative number, and column 0 is used instead. With no current row there is
// nowhere to go.
void TFrmConfigCaixa::focaRecusa()
{
    TCadastro& c = m_cfg->CadastroLinhas();
    if (c.Atual() < 0)
        return;
    // Holds back the selection model's signals, so this return is not reported as another row
    // change by the user.
    const QSignalBlocker bloqueio(DbGridImpressoes->selectionModel());
    DbGridImpressoes->setCurrentIndex(Modelo->index(c.Atual(), std::max(0, Modelo->ColunaDe(c.CampoRecusado()))));
    DbGridImpressoes->setFocus();
}

// Abre() reads the rows again, so a pending row must be settled before calling this. The radio
// buttons answer to clicked, which setChecked() does not emit, so showing the state does not
// switch it.
void TFrmConfigCaixa::mostra()
{
    tenta([&] { m_cfg->Abre(); });
    GrpImpressoes->setTitle(m_cfg->TituloGrupo());
    RdbPadrao->setChecked(m_cfg->UsaPadrao());
    RdbDesseComputador->setChecked(!m_cfg->UsaPadrao());
    QString nfce, sat;
    tenta([&] {
        nfce = m_cfg->ImpNFCe();
        sat = m_cfg->ImpSAT();
    });
    // A value that is not in the list gives index -1 and leaves the combo blank, rather than
    // showing a choice that is not stored.
    CmbNFCe->setCurrentIndex(CmbNFCe->findData(nfce));
    CmbSAT->setCurrentIndex(CmbSAT->findData(sat));
    ajustaBotoes();
}

bool TFrmConfigCaixa::salvaPendente()
{
    // Text still in the cell editor is confirmed first; otherwise Pendente() could say there is
    // nothing to save while the user is in the middle of a change.
    DbGridImpressoes->ConfirmaEdicao();
    TCadastro& c = m_cfg->CadastroLinhas();
    if (!c.Pendente())
        return true;
    bool ok = false;
    tenta([&] { ok = c.Salva(); });
    if (!ok)
        focaRecusa();
    return ok;
}

void TFrmConfigCaixa::mudaPadrao(bool bPadrao)
{
    if (!salvaPendente()) {
        // The click has already moved the mark, so it is put back to what is in force. Both calls
        // are needed: if UsaPadrao() is false, Qt ignores unchecking the checked Padrão button,
        // and it is checking the other one that clears it.
        RdbPadrao->setChecked(m_cfg->UsaPadrao());
        RdbDesseComputador->setChecked(!m_cfg->UsaPadrao());
        return;
    }
    tenta([&] { m_cfg->DefinePadrao(bPadrao); });
    mostra();
}

void TFrmConfigCaixa::RdbDesseComputadorClick()
{
    mudaPadrao(false);
}

void TFrmConfigCaixa::RdbPadraoClick()
{
    mudaPadrao(true);
}

void TFrmConfigCaixa::BtnSalvarClick()
{
    salvaPendente();
}

void TFrmConfigCaixa::BtnCancelarClick()
{
    // Closing the editor first makes its text part of the row, so Cancela() drops it with the
    // other changes.
    DbGridImpressoes->ConfirmaEdicao();
    m_cfg->CadastroLinhas().Cancela();
}

// Applies one print option to the rows in bulk. The pending row is saved first, and the success
// message appears only if the action completed, after mostra() has put the new values on screen.
void TFrmConfigCaixa::DefineTodasOpcao(const QString& sOpcao)
{
    if (!salvaPendente())
        return;
    if (tenta([&] { m_cfg->DefineTodasOpcao(sOpcao); })) {
        mostra();
        m_p.Mensagens().Informacao(s("Definido com sucesso."), kInformacao);
    }
}

void TFrmConfigCaixa::DefineTodosModelo(const QString& sModelo)
{
    if (!salvaPendente())
        return;
    if (tenta([&] { m_cfg->DefineTodosModelo(sModelo); })) {
        mostra();
        m_p.Mensagens().Informacao(s("Definido com sucesso."), kInformacao);
    }
}

void TFrmConfigCaixa::CmbNFCeExit()
{
    const QString v = CmbNFCe->currentData().toString();
    // A blank combo has no data and writes nothing. A chosen value is stored at once, so the
    // Salvar and Cancelar buttons of the grid have no effect on it.
    if (!v.isEmpty())
        tenta([&] { m_cfg->DefineNFCe(v); });
}

void TFrmConfigCaixa::CmbSATExit()
{
    const QString v = CmbSAT->currentData().toString();
    if (!v.isEmpty())
        tenta([&] { m_cfg->DefineSAT(v); });
}

void TFrmConfigCaixa::BtnConfigBematechClick()
{
    if (!salvaPendente())
        return;
    Janelas::AbreModal(s("TFrmConfigsBematech"), m_p, this);
    // Configurations may have been added, renamed or removed in that window, so the list of column
    // 4 is loaded again before the rows that refer to it are shown.
    tenta([&] { m_delBematech->DefineItens(m_cfg->ConfigsBematech()); });
    mostra();
}

void TFrmConfigCaixa::BtnConfigMatricialClick()
{
    if (!salvaPendente())
        return;
    Janelas::AbreModal(s("TFrmCfgImpMatricial"), m_p, this, {{"sJanela", s("CAIXA>")}, {"bPadrao", false}});
    mostra();
}

void TFrmConfigCaixa::reject()
{
    // Closing confirms the open editor and lets Fecha() decide about the pending row. A refusal or
    // failure leaves fecha false, so the window stays open with the focus on the field concerned.
    DbGridImpressoes->ConfirmaEdicao();
    bool fecha = false;
    tenta([&] { fecha = m_cfg->CadastroLinhas().Fecha(); });
    if (!fecha) {
        focaRecusa();
        return;
    }
    QDialog::reject();
}
