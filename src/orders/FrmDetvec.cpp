/*
 * Shows the service history of one vehicle of a given customer and prints, saves or mails it. The
 * opener sets the customer and plate after construction, so nothing is loaded until the first
 * showEvent calls FormShow. From then on a change of plate, date kind or "Sem filtro" leads to
 * Gerarelat, which passes the current Filtro to the base window's mostra. sPlaca, not the combo
 * box, holds the chosen plate, and both the filter and the report names read it.
 */
#include "orders/FrmDetvec.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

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

// DBGrid, DtIni and DtFim already exist when this body runs, made by the base class; here they are
// only placed in the layout. The default checks are set before the signals are connected, so
// building the window starts no listing.
TFrmDetvec::TFrmDetvec(TDMPrincipal& principal, QWidget* pai) : TFrmHistoricoVecBase(principal, pai)
{
    setObjectName(s("FrmDetvec"));
    setWindowTitle(s("HISTÓRICO DE ORDENS DE SERVIÇOS POR VEÍCULO"));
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
    for (QWidget* w : std::initializer_list<QWidget*>{RbEntrada, RbSaida, DtIni})
        filtros->addWidget(w);
    filtros->addWidget(new QLabel(s("a"), this));
    filtros->addWidget(DtFim);
    filtros->addWidget(ChkSemFiltro);
    filtros->addStretch();
    lay->addLayout(filtros);

    DBGrid->setAlternatingRowColors(true);
    QPalette pal = DBGrid->palette();
    pal.setColor(QPalette::AlternateBase, QColor(0xC0, 0xDC, 0xC0)); // money green
    DBGrid->setPalette(pal);
    lay->addWidget(DBGrid, 1);

    auto* rodape = new QHBoxLayout;
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir/ e-mail"));
    PopImprimir = new QMenu(BtnImprimir);
    PopImprimir->setObjectName(s("PopImprimir"));
    PopImprimir->addAction(s("Imprimir"), this, &TFrmDetvec::Imprimir1Click);
    PopImprimir->addAction(s("Salvar em PDF"), this, &TFrmDetvec::SalvaremPDF1Click);
    PopImprimir->addAction(s("Enviar por e-mail"), this, &TFrmDetvec::Enviarporemail1Click);
    // With a menu set, a click on the button opens it, so the button needs no click handler of its
    // own.
    BtnImprimir->setMenu(PopImprimir);
    BtnInstrucoes = cria<QPushButton>(this, "BtnInstrucoes");
    BtnInstrucoes->setText(s("Instruções"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
    // of them.
    for (QPushButton* b : {BtnImprimir, BtnInstrucoes})
        b->setAutoDefault(false);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(BtnInstrucoes);
    rodape->addStretch();
    criaTotal(rodape);
    lay->addLayout(rodape);

    // activated fires for a choice by the user, not for setCurrentIndex, so FormShow can select
    // the plate without starting a listing.
    connect(CmbPlaca, &QComboBox::activated, this, &TFrmDetvec::placaEscolhida);
    // The two radios exclude each other, so watching one catches a change in either direction, and
    // just once. toggled also fires for changes made by code, hence the m_carregando test.
    connect(RbEntrada, &QRadioButton::toggled, this, [this](bool) {
        if (!m_carregando)
            Gerarelat();
    });
    connect(ChkSemFiltro, &QCheckBox::toggled, this, [this] {
        if (!m_carregando)
            Gerarelat();
    });
    connect(BtnInstrucoes, &QPushButton::clicked, this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(s("/video-aula/video-aulas.asp?tema=historico-veiculo"));
        // Evaluated left to right: the browser is tried only with a usable address, and a failure
        // at any of the three tests shows the same warning.
        if (!url.isValid() || url.isEmpty() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a videoaula."), s("Aviso"));
    });
}

void TFrmDetvec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window is shown again after being hidden or minimised. The flag keeps the first-time
    // setup, and with it the reset of the period, from running again.
    if (!m_mostrada) {
        m_mostrada = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        FormShow();
    }
}

// Fills the window from the opener's fields. m_carregando holds back the listings that the check
// boxes and radios would start meanwhile, and is cleared before the single Gerarelat at the end.
void TFrmDetvec::FormShow()
{
    m_carregando = true;
    LblCliente->setText(sNomcli);
    iniciaPeriodo();
    CmbPlaca->clear();
    TentaCadastro(m_p, [&] {
        // The visible text joins plate and vehicle, while the plate alone goes in as item data,
        // which findData and placaEscolhida rely on.
        for (const THistoricoVec::TVeiculo& v : m_hist.Veiculos(iCodCli))
            CmbPlaca->addItem(v.sPlaca + s("  -  ") + v.sVeiculo, v.sPlaca);
    });
    // A plate not in the list gives -1, which leaves the box with no selection; sPlaca is kept and
    // is still the one listed.
    CmbPlaca->setCurrentIndex(CmbPlaca->findData(sPlaca));
    m_carregando = false;
    Gerarelat();
}

// The plate comes from sPlaca, so the filter does not depend on what the combo box shows. The
// dates are copied even when bSemFiltro is set.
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

// An entry without a plate cannot be listed: the box goes back to the plate in use and the grid
// stays as it is. Otherwise sPlaca is updated before Gerarelat, because Filtro reads it.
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

void TFrmDetvec::Gerarelat()
{
    mostra(Filtro());
}

void TFrmDetvec::Imprimir1Click()
{
    // The three outputs differ only in the format passed. The proposed name ends in the plate:
    // ABC1234 gives "HISTVECCLI_PLACAABC1234".
    geraRelatorio(TtipoRelatorios::tpImprimir, ImpRelatOS::HistVec, iCodCli, s("HISTVECCLI_PLACA") + sPlaca);
}

void TFrmDetvec::SalvaremPDF1Click()
{
    geraRelatorio(TtipoRelatorios::tpGerarPDF, ImpRelatOS::HistVec, iCodCli, s("HISTVECCLI_PLACA") + sPlaca);
}

void TFrmDetvec::Enviarporemail1Click()
{
    geraRelatorio(TtipoRelatorios::tpPorMail, ImpRelatOS::HistVec, iCodCli, s("HISTVECCLI_PLACA") + sPlaca);
}
