#include "payables/FrmFluxoCxa.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "finance/AjudaFinanceiro.h"
#include "platform/Processos.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmFluxoCxa);

namespace {

const char* const kColunas[] = {"DATA", "DESCR", "REFER", "VALOR", "TIPO", "BANCO", "FORNC", "OBS"};

QLineEdit* total(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0,00"));
    return e;
}

} // namespace

TFrmFluxoCxa::TFrmFluxoCxa(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmFluxoCxa"));
    setWindowTitle(s("FLUXO DO CAIXA"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Periodo = new TGrupoPeriodo(m_p, this, true);
    topo->addWidget(Periodo);
    auto* filtro = new QGroupBox(s("FILTRO"), this);
    auto* fl = new QFormLayout(filtro);
    CmbFiltro = cria<QComboBox>(filtro, "CmbFiltro");
    CmbFiltro->addItems({s("FLUXO"), s("PREVISÃO")});
    auto* tipos = new QHBoxLayout;
    Radiotdas = cria<QRadioButton>(filtro, "Radiotdas");
    Radiotdas->setText(s("Fluxo"));
    Radiotdas->setChecked(true);
    RadioDesp = cria<QRadioButton>(filtro, "RadioDesp");
    RadioDesp->setText(s("Saídas"));
    RadioReceb = cria<QRadioButton>(filtro, "RadioReceb");
    RadioReceb->setText(s("Entradas"));
    for (QRadioButton* r : {Radiotdas, RadioDesp, RadioReceb})
        tipos->addWidget(r);
    fl->addRow(s("Visualizar"), CmbFiltro);
    fl->addRow(tipos);
    CmbDescr = cria<QComboBox>(filtro, "CmbDescr");
    CmbRefer = cria<QComboBox>(filtro, "CmbRefer");
    CmbBco = cria<QComboBox>(filtro, "CmbBco");
    fl->addRow(s("Descrição"), CmbDescr);
    fl->addRow(s("Referência"), CmbRefer);
    fl->addRow(s("Banco/Conta"), CmbBco);
    topo->addWidget(filtro, 1);
    lay->addLayout(topo);
    auto* totais = new QHBoxLayout;
    auto* periodo = new QGroupBox(s("NO PERÍODO/ FILTRO"), this);
    auto* pl = new QFormLayout(periodo);
    EdtReceitas = total(periodo, "EdtReceitas");
    EdtDespesas = total(periodo, "EdtDespesas");
    EdtTot = total(periodo, "EdtTot");
    pl->addRow(s("Entradas"), EdtReceitas);
    pl->addRow(s("Saídas"), EdtDespesas);
    pl->addRow(s("Total"), EdtTot);
    totais->addWidget(periodo, 1);
    auto* saldos = new QGroupBox(s("SALDOS"), this);
    auto* sl = new QFormLayout(saldos);
    EdtSaldoini = total(saldos, "EdtSaldoini");
    EdtSaldofim = total(saldos, "EdtSaldofim");
    EdtSaldoAtu = total(saldos, "EdtSaldoAtu");
    lblBanco = cria<QLabel>(saldos, "lblBanco");
    lblBanco->setText(s("Todos"));
    sl->addRow(s("Início período"), EdtSaldoini);
    sl->addRow(s("Final período"), EdtSaldofim);
    sl->addRow(s("Saldo atual"), EdtSaldoAtu);
    sl->addRow(s("Banco/Conta:"), lblBanco);
    totais->addWidget(saldos, 1);
    lay->addLayout(totais);

    auto* centro = new QWidget(this);
    auto* pilha = new QStackedLayout(centro);
    pilha->setStackingMode(QStackedLayout::StackAll);
    wwDBGrid1 = CriaGradeLeitura(centro, "wwDBGrid1",
                                 {s("Data"), s("Descrição"), s("Referência"), s("Valor"), s("Tipo"), s("Banco/conta"), s("Fornecedor/Cliente"),
                                  s("Observação")});
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Pnlfiltra = new QWidget(centro);
    Pnlfiltra->setObjectName(QStringLiteral("Pnlfiltra"));
    Pnlfiltra->setAutoFillBackground(true);
    auto* pf = new QVBoxLayout(Pnlfiltra);
    pf->addStretch();
    cxButton1 = cria<QPushButton>(Pnlfiltra, "cxButton1");
    cxButton1->setText(s("Carregar Grade"));
    auto* aviso = new QLabel(s("Essa função poderá levar algum tempo para ser carregada dependendo do filtro selecionado."), Pnlfiltra);
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    pf->addWidget(cxButton1, 0, Qt::AlignCenter);
    pf->addWidget(aviso);
    pf->addStretch();
    pilha->addWidget(Pnlfiltra);
    pilha->addWidget(wwDBGrid1);
    lay->addWidget(centro, 1);

    auto* base = new QHBoxLayout;
    base->addStretch();
    Btnimprimir = cria<QPushButton>(this, "Btnimprimir");
    Btnimprimir->setText(s("Imprimir"));
    auto* menu = new QMenu(Btnimprimir);
    connect(menu->addAction(s("Horizontal")), &QAction::triggered, this, &TFrmFluxoCxa::ImpHorizontal);
    connect(menu->addAction(s("Vertical")), &QAction::triggered, this, &TFrmFluxoCxa::ImpVertical);
    Btnimprimir->setMenu(menu);
    BtnSalvaEmCSV = cria<QPushButton>(this, "BtnSalvaEmCSV");
    BtnSalvaEmCSV->setText(s("Salvar .CSV"));
    BitBtn2 = cria<QPushButton>(this, "BitBtn2");
    BitBtn2->setText(s("Calculadora"));
    for (QPushButton* b : {Btnimprimir, BtnSalvaEmCSV, cxButton1, BitBtn2})
        b->setAutoDefault(false);
    base->addWidget(Btnimprimir);
    base->addWidget(BtnSalvaEmCSV);
    base->addWidget(BitBtn2);
    base->addWidget(AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{QString(), {{s("Vídeo aula"), s("/video-aula/financeiro/fin-fluxo-caixa.asp"),
                        s("Não foi possível abrir o browser(navegador) para assistir a video aula.")}}}}));
    lay->addLayout(base);

    try {
        CmbDescr->addItems(Logica.Descricoes());
        CmbRefer->addItems(Logica.Referencias());
        for (const auto& c : Logica.Contas())
            CmbBco->addItem(c.second, c.first);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Periodo->DefineDestinoEnter(wwDBGrid1);
    Periodo->Inicia();
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmFluxoCxa::Filtra);
    for (QComboBox* c : {CmbFiltro, CmbDescr, CmbRefer, CmbBco})
        connect(c, &QComboBox::currentIndexChanged, this, &TFrmFluxoCxa::Filtra);
    for (QRadioButton* r : {Radiotdas, RadioDesp, RadioReceb})
        connect(r, &QRadioButton::clicked, this, &TFrmFluxoCxa::Filtra);
    // A column title sorts by it; "Observação" back to the date, without the panel.
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c < 0 || c >= int(std::size(kColunas)))
            return;
        if (QLatin1String(kColunas[c]) == QLatin1String("OBS")) {
            m_sOrdem = QStringLiteral("DATA");
            return;
        }
        m_sOrdem = QString::fromLatin1(kColunas[c]);
        Filtra();
    });
    connect(cxButton1, &QPushButton::clicked, this, &TFrmFluxoCxa::Filtra2);
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, &TFrmFluxoCxa::BtnSalvaEmCSVClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmFluxoCxa::BitBtn2Click);
    resize(1000, 640);
    // Nothing is read until "Carregar Grade".
    Filtra();
}

TFluxoCxa::TFiltro TFrmFluxoCxa::Filtro() const
{
    TFluxoCxa::TFiltro f;
    f.bPrevisao = CmbFiltro->currentIndex() == 1;
    f.tipo = RadioDesp->isChecked() ? TFluxoCxa::TTipo::Saidas : RadioReceb->isChecked() ? TFluxoCxa::TTipo::Entradas : TFluxoCxa::TTipo::Todos;
    f.sDescricao = CmbDescr->currentIndex() > 0 ? CmbDescr->currentText() : QString();
    f.sReferencia = CmbRefer->currentIndex() > 0 ? CmbRefer->currentText() : QString();
    f.iCodBco = CmbBco->currentIndex() > 0 ? CmbBco->currentData().toInt() : -1;
    f.dataIni = Periodo->Inicio();
    f.dataFim = Periodo->Fim();
    f.bSemPeriodo = Periodo->SemPeriodo();
    f.sOrdem = m_sOrdem;
    return f;
}

void TFrmFluxoCxa::Filtra()
{
    Pnlfiltra->show();
    Pnlfiltra->raise();
}

void TFrmFluxoCxa::Filtra2()
{
    Pnlfiltra->hide();
    const TFluxoCxa::TFiltro f = Filtro();
    try {
        m_carga = Logica.Carrega(f);
        m_bCarregada = true;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    wwDBGrid1->setRowCount(m_carga.linhas.size());
    for (int i = 0; i < m_carga.linhas.size(); ++i) {
        const auto& l = m_carga.linhas.at(i);
        const QStringList c{l.data.toString(QStringLiteral("dd/MM/yyyy")), l.sDescricao, l.sReferencia, l.valor.Texto(),
                            l.bSaida ? QStringLiteral("D") : QStringLiteral("C"), l.sBanco, l.sFornecedor, l.sObs};
        for (int k = 0; k < c.size(); ++k) {
            auto* it = new QTableWidgetItem(c.at(k));
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // Outflows in red, inflows in blue.
            it->setForeground(l.bSaida ? QColor(Qt::red) : QColor(Qt::blue));
            if (k == 3)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            wwDBGrid1->setItem(i, k, it);
        }
    }
    lblBanco->setText(f.iCodBco > 0 ? CmbBco->currentText() : s("Todas"));
    EdtReceitas->setText(m_carga.entradas.Texto());
    EdtDespesas->setText(m_carga.saidas.Texto());
    EdtTot->setText(m_carga.Total().Texto());
    EdtSaldoini->setText(m_carga.saldoIni.Texto());
    EdtSaldofim->setText(m_carga.saldoFim.Texto());
    EdtSaldoAtu->setText(m_carga.saldoAtual.Texto());
}

void TFrmFluxoCxa::imprime(bool bHorizontal)
{
    TFluxoCxa::TImpressao imp;
    imp.bHorizontal = bHorizontal;
    imp.sBanco = lblBanco->text();
    imp.bObs = m_p.Mensagens().Pergunta(s("Deseja imprimir as observações?"));
    QString erro;
    if (!Logica.Imprimir(m_carga, imp, erro, this) && !erro.isEmpty())
        m_p.Mensagens().Erro(erro);
}

void TFrmFluxoCxa::ImpHorizontal() { imprime(true); }
void TFrmFluxoCxa::ImpVertical() { imprime(false); }

void TFrmFluxoCxa::BitBtn2Click()
{
    if (!Processos::Solta(Processos::Calculadora()))
        m_p.Mensagens().Aviso(s("Não foi possível localizar a calculadora."), kAviso);
}

void TFrmFluxoCxa::BtnSalvaEmCSVClick()
{
    if (PedeCaminhoCSV)
        Texto::GeraCSV(*wwDBGrid1->model(), PedeCaminhoCSV(), m_p.Mensagens());
    else
        Texto::GeraCSV(*wwDBGrid1->model(), m_p.Mensagens(), this);
}
