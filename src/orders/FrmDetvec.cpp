#include "orders/FrmDetvec.h"

#include "shell/Cadastro.h"
#include "shell/Controles.h"
#include "shell/DMPrincipal.h"
#include "shell/Instalacao.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Texto.h"
#include "shell/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDetvec);

TFrmDetvec::TFrmDetvec(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_hist(principal)
{
    setObjectName(s("FrmDetvec"));
    setWindowTitle(s("HISTÓRICO DE ORDENS DE SERVIÇOS POR VEÍCULO"));
    move(0, 0);
    auto* lay = new QVBoxLayout(this);
    LblCliente = cria<QLabel>(this, "LblCliente");
    QFont negrito = LblCliente->font();
    negrito.setBold(true);
    LblCliente->setFont(negrito);
    lay->addWidget(LblCliente);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(s("Selecione uma placa:"), this));
    CmbPlaca = cria<QComboBox>(this, "CmbPlaca");
    CmbPlaca->setMinimumWidth(260);
    filtros->addWidget(CmbPlaca);
    RbEntrada = cria<QRadioButton>(this, "RbEntrada");
    RbEntrada->setText(s("Data de &Entrada"));
    RbEntrada->setChecked(true);
    RbSaida = cria<QRadioButton>(this, "RbSaida");
    RbSaida->setText(s("Data de &Saída"));
    ChkSemFiltro = cria<QCheckBox>(this, "ChkSemFiltro");
    ChkSemFiltro->setText(s("Sem filtro"));
    ChkSemFiltro->setChecked(true);
    DtIni = cria<QDateEdit>(this, "DtIni");
    DtFim = cria<QDateEdit>(this, "DtFim");
    for (QDateEdit* d : {DtIni, DtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(s("dd/MM/yyyy"));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{RbEntrada, RbSaida, DtIni})
        filtros->addWidget(w);
    filtros->addWidget(new QLabel(s("a"), this));
    filtros->addWidget(DtFim);
    filtros->addWidget(ChkSemFiltro);
    filtros->addStretch();
    lay->addLayout(filtros);

    QryHist = new QSqlQueryModel(this);
    QryHist->setObjectName(s("QryHist"));
    DBGrid = cria<QTableView>(this, "DBGrid");
    DBGrid->setModel(QryHist);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setAlternatingRowColors(true);
    QPalette pal = DBGrid->palette();
    pal.setColor(QPalette::AlternateBase, QColor(0xC0, 0xDC, 0xC0)); // money green
    DBGrid->setPalette(pal);
    DBGrid->verticalHeader()->hide();
    lay->addWidget(DBGrid, 1);

    auto* rodape = new QHBoxLayout;
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir/ e-mail"));
    PopImprimir = new QMenu(BtnImprimir);
    PopImprimir->setObjectName(s("PopImprimir"));
    PopImprimir->addAction(s("Imprimir"), this, &TFrmDetvec::Imprimir1Click);
    PopImprimir->addAction(s("Salvar em PDF"), this, &TFrmDetvec::SalvaremPDF1Click);
    PopImprimir->addAction(s("Enviar por e-mail"), this, &TFrmDetvec::Enviarporemail1Click);
    BtnImprimir->setMenu(PopImprimir);
    BtnInstrucoes = cria<QPushButton>(this, "BtnInstrucoes");
    BtnInstrucoes->setText(s("Instruções"));
    for (QPushButton* b : {BtnImprimir, BtnInstrucoes})
        b->setAutoDefault(false);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(BtnInstrucoes);
    rodape->addStretch();
    rodape->addWidget(new QLabel(s("Total líquido:"), this));
    LblTotLiq = cria<QLabel>(this, "LblTotLiq");
    LblTotLiq->setFont(negrito);
    LblTotLiq->setMinimumWidth(110);
    LblTotLiq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(LblTotLiq);
    lay->addLayout(rodape);

    connect(CmbPlaca, &QComboBox::activated, this, &TFrmDetvec::placaEscolhida);
    connect(RbEntrada, &QRadioButton::toggled, this, [this](bool) {
        if (!m_carregando)
            Gerarelat();
    });
    connect(ChkSemFiltro, &QCheckBox::toggled, this, [this] {
        if (!m_carregando)
            Gerarelat();
    });
    connect(DtIni, &QDateEdit::editingFinished, this, [this] { dataMudou(DtIni, true); });
    connect(DtFim, &QDateEdit::editingFinished, this, [this] { dataMudou(DtFim, false); });
    connect(BtnInstrucoes, &QPushButton::clicked, this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(s("/video-aula/video-aulas.asp?tema=historico-veiculo"));
        if (!url.isValid() || url.isEmpty() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a videoaula."), s("Aviso"));
    });
    resize(1000, 600);
}

void TFrmDetvec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        FormShow();
    }
}

void TFrmDetvec::FormShow()
{
    m_carregando = true;
    LblCliente->setText(sNomcli);
    QDate hoje;
    TentaCadastro(m_p, [&] { hoje = m_p.DataServidor(); });
    if (!hoje.isValid())
        hoje = QDate::currentDate();
    DtIni->setDate(QDate(hoje.year(), hoje.month(), 1));
    DtFim->setDate(hoje);
    m_iniAntes = DtIni->date();
    m_fimAntes = DtFim->date();
    CmbPlaca->clear();
    TentaCadastro(m_p, [&] {
        for (const THistoricoVec::TVeiculo& v : m_hist.Veiculos(iCodCli))
            CmbPlaca->addItem(v.sPlaca + s("  -  ") + v.sVeiculo, v.sPlaca);
    });
    CmbPlaca->setCurrentIndex(CmbPlaca->findData(sPlaca));
    m_carregando = false;
    Gerarelat();
}

THistoricoVec::TFiltro TFrmDetvec::Filtro() const
{
    THistoricoVec::TFiltro f;
    f.iCodCli = iCodCli;
    f.sPlaca = sPlaca;
    f.bSemFiltro = ChkSemFiltro->isChecked();
    f.bSaida = RbSaida->isChecked();
    f.dIni = DtIni->date();
    f.dFim = DtFim->date();
    return f;
}

void TFrmDetvec::placaEscolhida(int i)
{
    const QString p = CmbPlaca->itemData(i).toString();
    if (p.isEmpty()) {
        CmbPlaca->setCurrentIndex(CmbPlaca->findData(sPlaca));
        return;
    }
    sPlaca = p;
    Gerarelat();
}

void TFrmDetvec::dataMudou(QDateEdit* campo, bool bInicio)
{
    const QString recusa = THistoricoVec::RecusaPeriodo(DtIni->date(), DtFim->date(), bInicio);
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, s("Aviso"));
        campo->setDate(bInicio ? m_iniAntes : m_fimAntes);
        return;
    }
    if (DtIni->date() == m_iniAntes && DtFim->date() == m_fimAntes)
        return;
    m_iniAntes = DtIni->date();
    m_fimAntes = DtFim->date();
    Gerarelat();
}

void TFrmDetvec::Gerarelat()
{
    const THistoricoVec::TFiltro f = Filtro();
    THistoricoVec::TTotais t;
    TentaCadastro(m_p, [&] {
        m_hist.Abre(*QryHist, f);
        t = m_hist.Totais(f);
    });
    THistoricoVec::AjustaGrade(*DBGrid);
    dtot = t.bruto / 100.0;
    dDesc = t.desconto / 100.0;
    dTotLiq = t.liquido / 100.0;
    iNumOs = t.iNumOs;
    LblTotLiq->setText(Texto::FormatFloat(s("#,##0.00"), dTotLiq));
}

// The printed history, its PDF and its e-mail belong to the service-order reports, which this
// program does not have yet.
void TFrmDetvec::Imprimir1Click()
{
    m_p.Mensagens().Aviso(Janelas::kIndisponivel, s("Aviso"));
}

void TFrmDetvec::SalvaremPDF1Click()
{
    m_p.Mensagens().Aviso(Janelas::kIndisponivel, s("Aviso"));
}

void TFrmDetvec::Enviarporemail1Click()
{
    m_p.Mensagens().Aviso(Janelas::kIndisponivel, s("Aviso"));
}
