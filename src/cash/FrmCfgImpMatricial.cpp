/*
 * Edits printer paths in a grid over a TCfgImpMatricial, which is built on the first show from the
 * properties the opener has set. The radio buttons choose between the shared paths and this
 * computer's own, and mostra() matches the visible controls to that choice. Actions that switch
 * the choice, reload the rows or fill them in bulk first call salva() and stop if it refuses, so a
 * half-edited row is not left behind. Calls that may fail run through tenta(), with their result
 * flags preset to the failing value.
 */
#include "cash/FrmCfgImpMatricial.h"

#include "cash/CfgImpMatricial.h"
#include "platform/Plataforma.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCfgImpMatricial);

// Takes the flags of the base model and clears the editable bit on every column except CM_CMH_IMP,
// so columns 0 and 1 stay selectable but open no editor.
Qt::ItemFlags TModeloCfgImpMatricial::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = TModeloCadastro::flags(indice);
    if (CampoDa(indice.column()) != QLatin1String("CM_CMH_IMP"))
        f &= ~Qt::ItemIsEditable;
    return f;
}

TFrmCfgImpMatricial::TFrmCfgImpMatricial(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmCfgImpMatricial"));
    setWindowTitle(s("CONFIGURAÇÕES DE IMPRESSORA MATRICIAL"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(s("Computador:"), this));
    EdtNomePC = CriaSomenteLeitura(this, "EdtNomePC");
    topo->addWidget(EdtNomePC, 1);
    m_grpUsar = new QGroupBox(s("Usar configuração"), this);
    auto* usar = new QHBoxLayout(m_grpUsar);
    RdbPadrao = cria<QRadioButton>(m_grpUsar, "RdbPadrao");
    RdbPadrao->setText(s("Padrão"));
    RdbEspecifica = cria<QRadioButton>(m_grpUsar, "RdbEspecifica");
    RdbEspecifica->setText(s("Específica"));
    usar->addWidget(RdbPadrao);
    usar->addWidget(RdbEspecifica);
    topo->addWidget(m_grpUsar);
    BtnConfigPadrao = cria<QPushButton>(this, "BtnConfigPadrao");
    BtnConfigPadrao->setText(s("Configuração padrão"));
    topo->addWidget(BtnConfigPadrao);
    raiz->addLayout(topo);

    LblUsandoPadrao = cria<QLabel>(this, "LblUsandoPadrao");
    LblUsandoPadrao->setText(s("Esse computador está utilizando as configurações padrão para as impressões matriciais"));
    LblUsandoPadrao->setAlignment(Qt::AlignCenter);
    LblUsandoPadrao->setWordWrap(true);
    raiz->addWidget(LblUsandoPadrao);
    ChkTodas = cria<QCheckBox>(this, "ChkTodas");
    ChkTodas->setText(s("Mostrar todas as janelas/modelos"));
    raiz->addWidget(ChkTodas);
    DbGridImpressoras = cria<TGradeCadastro>(this, "DbGridImpressoras");
    DbGridImpressoras->verticalHeader()->hide();
    raiz->addWidget(DbGridImpressoras, 1);

    auto* botoes = new QHBoxLayout;
    BtnDefinirTodas = cria<QPushButton>(this, "BtnDefinirTodas");
    BtnDefinirTodas->setText(s("Definir todas da grade com..."));
    BtnDefinirVazias = cria<QPushButton>(this, "BtnDefinirVazias");
    BtnDefinirVazias->setText(s("Definir todas da grade não preenchidas com..."));
    botoes->addWidget(BtnDefinirTodas);
    botoes->addWidget(BtnDefinirVazias);
    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("Fechar"));
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnFechar);
    raiz->addLayout(botoes);

    connect(RdbPadrao, &QRadioButton::clicked, this, &TFrmCfgImpMatricial::RdbUsarConfigClick);
    connect(RdbEspecifica, &QRadioButton::clicked, this, &TFrmCfgImpMatricial::RdbUsarConfigClick);
    connect(ChkTodas, &QCheckBox::clicked, this, &TFrmCfgImpMatricial::ChkTodasClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCfgImpMatricial::BtnSalvarClick);
    connect(BtnConfigPadrao, &QPushButton::clicked, this, &TFrmCfgImpMatricial::BtnConfigPadraoClick);
    // Fechar goes through reject(), as Esc does, so both meet the same check for unsaved changes.
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmCfgImpMatricial::reject);
    connect(BtnDefinirTodas, &QPushButton::clicked, this, &TFrmCfgImpMatricial::BtnDefinirTodasClick);
    connect(BtnDefinirVazias, &QPushButton::clicked, this, &TFrmCfgImpMatricial::BtnDefinirVaziasClick);
    resize(860, 520);
}

// Defined here rather than in the header because the unique_ptr needs the complete
// TCfgImpMatricial to delete it, and the header only declares that class.
TFrmCfgImpMatricial::~TFrmCfgImpMatricial() = default;

void TFrmCfgImpMatricial::showEvent(QShowEvent* e)
{
    // The options are the opener's properties, read once the window shows.
    if (!m_cfg)
        liga();
    QDialog::showEvent(e);
}

// Runs once, from the first showEvent. sJanela and bPadrao must be set before that: m_cfg receives
// them here and is not built again when the window is shown a second time.
void TFrmCfgImpMatricial::liga()
{
    m_cfg = std::make_unique<TCfgImpMatricial>(m_p, sJanela, bPadrao);
    TCadastro& cad = m_cfg->Linhas();
    cad.PerguntaFechar = s("Deseja salvar as alterações no caminho da impressora?");
    Modelo = new TModeloCfgImpMatricial(
        cad, {{s("CM_JAN_ELA"), s("Janela")}, {s("CM_IMP_SAO"), s("Modelo")}, {s("CM_CMH_IMP"), s("Defina a impressora")}},
        this);
    DbGridImpressoras->setModel(Modelo);
    DbGridImpressoras->horizontalHeader()->resizeSection(0, 260);
    DbGridImpressoras->horizontalHeader()->resizeSection(1, 200);
    LarguraPelosTitulos(DbGridImpressoras, s("Defina a impressora"));
    connect(&cad, &TCadastro::EstadoMudou, this, [this] { BtnSalvar->setEnabled(m_cfg->Linhas().Pendente()); });
    // This must come after setModel(), which gives the view a new selection model; a connection to
    // the earlier one would not hear the row changes. The comparison with Atual() skips a move to
    // the row the cadastro is already on.
    connect(DbGridImpressoras->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                TCadastro& c = m_cfg->Linhas();
                if (atual.isValid() && atual.row() != c.Atual())
                    tenta([&] { c.Posiciona(atual.row()); });
            });
    EdtNomePC->setText(m_cfg->Nome());
    // In shared mode the choice, the computer name and the button to the shared paths make no
    // sense, so they are hidden. This also keeps the shared window from opening itself again.
    m_grpUsar->setVisible(!bPadrao);
    BtnConfigPadrao->setVisible(!bPadrao);
    EdtNomePC->setVisible(!bPadrao);
    tenta([&] { m_cfg->Verifica(); });
    mostra();
}

bool TFrmCfgImpMatricial::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

// Works out which view applies. With bPadrao set, UsaPadrao() is not even asked and the grid is
// shown, since this window is then the place where the shared paths are edited. If the question
// fails, padrao stays false and the grid is shown too.
void TFrmCfgImpMatricial::mostra()
{
    bool padrao = false;
    tenta([&] { padrao = !bPadrao && m_cfg->UsaPadrao(); });
    // Both buttons are set because Qt ignores setChecked(false) on the checked button of an
    // exclusive group. With padrao false and Padrão checked, the first call changes nothing and
    // the second one moves the mark. Neither emits clicked, so RdbUsarConfigClick does not run
    // again.
    RdbPadrao->setChecked(padrao);
    RdbEspecifica->setChecked(!padrao);
    LblUsandoPadrao->setVisible(padrao);
    ChkTodas->setVisible(!padrao);
    BtnDefinirTodas->setVisible(!padrao);
    BtnDefinirVazias->setVisible(!padrao);
    DbGridImpressoras->setVisible(!padrao);
    BtnSalvar->setEnabled(m_cfg->Linhas().Pendente());
}

bool TFrmCfgImpMatricial::salva()
{
    // The open cell editor is confirmed first, so that text still being typed counts when
    // Pendente() is asked.
    DbGridImpressoras->ConfirmaEdicao();
    TCadastro& c = m_cfg->Linhas();
    if (!c.Pendente())
        return true;
    // ok turns true only if Salva() ran and accepted the row; a refusal and a failure both come
    // back as false.
    bool ok = false;
    tenta([&] { ok = c.Salva(); });
    return ok;
}

void TFrmCfgImpMatricial::RdbUsarConfigClick()
{
    if (!salva())
        return;
    tenta([&] { m_cfg->DefineUsaPadrao(RdbPadrao->isChecked()); });
    mostra();
}

void TFrmCfgImpMatricial::ChkTodasClick()
{
    if (!salva()) {
        // The click has already flipped the box, so a refused save flips it back to match the rows
        // still listed. setChecked() does not emit clicked, so this slot is not entered again.
        ChkTodas->setChecked(!ChkTodas->isChecked());
        return;
    }
    tenta([&] { m_cfg->MostraTodas(ChkTodas->isChecked()); });
}

void TFrmCfgImpMatricial::BtnSalvarClick()
{
    salva();
}

void TFrmCfgImpMatricial::BtnConfigPadraoClick()
{
    if (!salva())
        return;
    // Opens this same dialog class a second time, for the same window key but with bPadrao true.
    // The rows are read again afterwards, since the shared paths may have been changed there.
    Janelas::AbreModal(s("TFrmCfgImpMatricial"), m_p, this, {{"sJanela", sJanela}, {"bPadrao", true}});
    tenta([&] { m_cfg->Abre(); });
}

void TFrmCfgImpMatricial::BtnDefinirTodasClick() { defineTodas(false); }
void TFrmCfgImpMatricial::BtnDefinirVaziasClick() { defineTodas(true); }

// Asks for one path and hands it to DefineTodas(). bVazias tells whether only the rows without a
// path are meant: false from BtnDefinirTodas, true from BtnDefinirVazias. Cancelling the input box
// gives an empty string and so ends like a blank answer.
void TFrmCfgImpMatricial::defineTodas(bool bVazias)
{
    if (!salva())
        return;
    const QString sCaminho = QInputDialog::getText(this, s("Informe o caminho da impressora"),
                                                   s("Informe o caminho da impressora"));
    // A blank answer defines nothing, and nothing is told as defined.
    if (sCaminho.trimmed().isEmpty())
        return;
    if (tenta([&] { m_cfg->DefineTodas(sCaminho, bVazias); }))
        m_p.Mensagens().Aviso(s("Definidas com sucesso."), kAviso);
}

void TFrmCfgImpMatricial::reject()
{
    // m_cfg is null until the first show, and then there is nothing to ask about. Otherwise
    // Fecha() decides, and fecha stays false if it fails, which keeps the window open with its
    // edits.
    if (m_cfg) {
        DbGridImpressoras->ConfirmaEdicao();
        bool fecha = false;
        tenta([&] { fecha = m_cfg->Linhas().Fecha(); });
        if (!fecha)
            return;
    }
    QDialog::reject();
}
