#include "receivables/FrmLmbAniver.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "customers/VeiculosCli.h"
#include "database/ErroBanco.h"
#include "receivables/AjudaLembretes.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

REGISTRA_JANELA(TFrmLmbAniver);

namespace {

const char* const kMesesLmbAniver[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                       "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// A ticked box stands for "S"; anything but "S" shows unticked.
QString simNaoLmbAniver(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

TFrmLmbAniver::TFrmLmbAniver(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_logica(principal)
{
    setObjectName(s("FrmLmbAniver"));
    setWindowTitle(s("LEMBRETE DE ANIVERSARIANTES"));
    Agora = [this] { return m_p.DataHoraServidor(); };
    auto* lay = new QVBoxLayout(this);

    PnlLista = new QWidget(this);
    PnlLista->setObjectName(s("PnlLista"));
    auto* ll = new QVBoxLayout(PnlLista);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(s("Mês:"), PnlLista));
    CmbMes = cria<QComboBox>(PnlLista, "CmbMes");
    for (const char* m : kMesesLmbAniver)
        CmbMes->addItem(QString::fromUtf8(m));
    topo->addWidget(CmbMes);
    ChkHoje = cria<QCheckBox>(PnlLista, "ChkHoje");
    ChkHoje->setText(s("Mostrar apenas aniversariantes de hoje."));
    topo->addWidget(ChkHoje);
    topo->addStretch();
    BtnConfig = CriaBotao(PnlLista, "BtnConfig", s("⚙"));
    BtnConfig->setToolTip(s("Configurações"));
    topo->addWidget(BtnConfig);
    ll->addLayout(topo);

    DBGrid1 = CriaGradeLeitura(PnlLista, "DBGrid1",
                               {s("Nome"), s("Nascimento"), s("Pessoa"), s("Tipo"), s("Telefone"), s("Celular"), s("E-mail")});
    ll->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    BtnSaudacoes = CriaBotao(PnlLista, "BtnSaudacoes", s("Enviar saudações"));
    BtnCSV = CriaBotao(PnlLista, "BtnCSV", s("Salvar em CSV "));
    BtnInstrucoes = AjudaLembretes::CriaBotao(m_p, PnlLista);
    botoes->addWidget(BtnSaudacoes);
    botoes->addWidget(BtnCSV);
    botoes->addStretch();
    botoes->addWidget(BtnInstrucoes);
    ll->addLayout(botoes);
    lay->addWidget(PnlLista, 1);

    PnlConfig = new QGroupBox(s("CONFIGURAÇÕES"), this);
    PnlConfig->setObjectName(s("PnlConfig"));
    auto* lc = new QVBoxLayout(PnlConfig);
    auto* explica = new QLabel(s("Aqui você define suas preferências a respeito do lembrete de aniversários"), PnlConfig);
    explica->setWordWrap(true);
    lc->addWidget(explica);
    ChkCliIna = cria<QCheckBox>(PnlConfig, "ChkCliIna");
    ChkCliIna->setText(s("Incluir clientes inativos"));
    ChkFuncio = cria<QCheckBox>(PnlConfig, "ChkFuncio");
    ChkFuncio->setText(s("Incluir funcionários"));
    ChkFunDem = cria<QCheckBox>(PnlConfig, "ChkFunDem");
    ChkFunDem->setText(s("Incluir funcionários demitidos"));
    ChkAviIni = cria<QCheckBox>(PnlConfig, "ChkAviIni");
    ChkAviIni->setText(s("Avisar sobre aniversariantes ao abrir o programa"));
    for (QCheckBox* c : {ChkCliIna, ChkFuncio, ChkFunDem, ChkAviIni}) {
        lc->addWidget(c);
        // Only the user's click changes the row; the boxes filled from it do not.
        connect(c, &QCheckBox::clicked, this, [this] { m_alterada = true; });
    }
    auto* lb = new QHBoxLayout;
    BtnSalvarCfg = CriaBotao(PnlConfig, "BtnSalvarCfg", s("Salvar"));
    BtnFecharCfg = CriaBotao(PnlConfig, "BtnFecharCfg", s("X"));
    lb->addStretch();
    lb->addWidget(BtnSalvarCfg);
    lb->addWidget(BtnFecharCfg);
    lc->addLayout(lb);
    lay->addWidget(PnlConfig);
    PnlConfig->hide();

    connect(CmbMes, &QComboBox::activated, this, &TFrmLmbAniver::Filtra);
    connect(ChkHoje, &QCheckBox::clicked, this, &TFrmLmbAniver::Filtra);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmLmbAniver::DBGrid1DblClick);
    connect(BtnSaudacoes, &QPushButton::clicked, this, &TFrmLmbAniver::BtnSaudacoesClick);
    connect(BtnCSV, &QPushButton::clicked, this, &TFrmLmbAniver::BtnCSVClick);
    connect(BtnConfig, &QPushButton::clicked, this, &TFrmLmbAniver::BtnConfigClick);
    connect(BtnSalvarCfg, &QPushButton::clicked, this, &TFrmLmbAniver::BtnSalvarCfgClick);
    connect(BtnFecharCfg, &QPushButton::clicked, this, &TFrmLmbAniver::BtnFecharCfgClick);
    m_p.LigaPrevineFormHide(this);
    resize(860, 480);
}

void TFrmLmbAniver::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    FormShow();
}

void TFrmLmbAniver::FormShow()
{
    m_hoje = Agora().date();
    CmbMes->setCurrentIndex(m_hoje.month() - 1);
    ChkHoje->setChecked(true);
    abreConfig();
    Filtra();
}

void TFrmLmbAniver::abreConfig()
{
    try {
        m_cfg = m_logica.LeConfig();
    } catch (const TErroBanco& e) {
        m_cfg = {};
        m_p.Mensagens().Erro(e.Mensagem());
    }
    m_alterada = false;
    mostraConfig();
}

void TFrmLmbAniver::mostraConfig()
{
    ChkCliIna->setChecked(m_cfg.sCliIna == QStringLiteral("S"));
    ChkFuncio->setChecked(m_cfg.sFuncio == QStringLiteral("S"));
    ChkFunDem->setChecked(m_cfg.sFunDem == QStringLiteral("S"));
    ChkAviIni->setChecked(m_cfg.sAviIni == QStringLiteral("S"));
}

void TFrmLmbAniver::Filtra()
{
    try {
        m_lista = m_logica.Aniversariantes(m_cfg, CmbMes->currentIndex() + 1, ChkHoje->isChecked(), m_hoje);
    } catch (const TErroBanco& e) {
        m_lista.clear();
        m_p.Mensagens().Erro(e.Mensagem());
    }
    DBGrid1->setRowCount(m_lista.size());
    for (int r = 0; r < m_lista.size(); ++r) {
        const TLembretes::TAniversariante& a = m_lista.at(r);
        const QStringList textos = {a.sNome, a.datNas.toString(s("dd/MM/yyyy")), a.sPessoa, a.sTipo, a.sTel1, a.sCel1, a.sEmail};
        for (int c = 0; c < textos.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(textos.at(c)));
    }
    if (!m_lista.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TFrmLmbAniver::DBGrid1DblClick()
{
    if (m_lista.isEmpty()) {
        m_p.Mensagens().Informacao(s("Nenhum aniversariante selecionado."), kAviso);
        return;
    }
    const int r = DBGrid1->currentRow();
    const TLembretes::TAniversariante& a = m_lista.at(r >= 0 && r < m_lista.size() ? r : 0);
    if (!a.Cliente()) {
        m_p.Mensagens().Informacao(s("Função disponível apenas para aniversariantes do tipo: CLIENTE."), kAviso);
        return;
    }
    // Only a user whose launcher shows the customer register opens it from here.
    if (!TVeiculosCli(m_p).BotaoVisivel(QStringLiteral("btnCadcli")))
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"bCadFull", true}, {"iCodAbre", a.iCod}});
    Filtra();
}

void TFrmLmbAniver::BtnSaudacoesClick()
{
    std::unique_ptr<QDialog> mala = Janelas::CriaModal(QStringLiteral("TFrmNovoMalaDirCli"), m_p, this);
    if (!mala)
        return;
    // The mailing window's own birthday choice: today's, or the month shown here.
    if (ChkHoje->isChecked()) {
        if (auto* r = mala->findChild<QRadioButton*>(QStringLiteral("RadioAniver")))
            r->setChecked(true);
    } else {
        if (auto* r = mala->findChild<QRadioButton*>(QStringLiteral("RadNiverMes")))
            r->setChecked(true);
        if (auto* c = mala->findChild<QComboBox*>(QStringLiteral("Comboxmes")))
            c->setCurrentIndex(CmbMes->currentIndex());
    }
    mala->exec();
}

void TFrmLmbAniver::BtnCSVClick()
{
    Texto::GeraCSV(*DBGrid1->model(), m_p.Mensagens(), this);
}

void TFrmLmbAniver::BtnConfigClick()
{
    abreConfig();
    PnlLista->setEnabled(false);
    PnlConfig->show();
}

bool TFrmLmbAniver::gravaConfig()
{
    TLembretes::TConfigAniver novo = m_cfg;
    novo.sCliIna = simNaoLmbAniver(ChkCliIna);
    novo.sFuncio = simNaoLmbAniver(ChkFuncio);
    novo.sFunDem = simNaoLmbAniver(ChkFunDem);
    novo.sAviIni = simNaoLmbAniver(ChkAviIni);
    try {
        m_logica.GravaConfig(novo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_cfg = novo;
    m_alterada = false;
    return true;
}

void TFrmLmbAniver::fechaConfig()
{
    PnlConfig->hide();
    PnlLista->setEnabled(true);
    Filtra();
}

void TFrmLmbAniver::BtnSalvarCfgClick()
{
    // A row the table did not have yet is written even unchanged, so it is there from now on.
    if ((m_alterada || m_cfg.iCodCfg < 0) && !gravaConfig())
        return;
    fechaConfig();
}

void TFrmLmbAniver::BtnFecharCfgClick()
{
    if (m_alterada || m_cfg.iCodCfg < 0) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações nas configurações do lembrete de aniversáriantes?"), kAviso)) {
            if (!gravaConfig())
                return;
        } else {
            abreConfig();
        }
    }
    fechaConfig();
}
