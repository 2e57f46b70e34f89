/*
 * Lists the registered services by type and class in a grid and sends them to print, PDF or CSV.
 * Filtra turns the combos and the inactive box into a TConsultaRelatSv, keeps it in m_consulta and
 * fills the grid through the print module TFrmDMImpRelatSv. Print and PDF open that stored query
 * again in a module of their own, while the CSV is made from the grid's model. One second after
 * the window is shown, a timer may open an information note, depending on a configuration field.
 */
#include "statistics/FrmNovoRelatSv.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "services/FrmDMImpRelatSv.h"
#include "ui/BotaoAjuda.h"
#include "ui/ComboAoAbrir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoRelatSv);

namespace {

// One title per cell that Filtra appends, in the same order; the grid's column count and the title
// loop both assume these eight.
const char* const kTitulosSv[] = {"Código", "Serviço", "Tipo de serviço", "Classe", "Por minuto", "Duração", "Valor(R$)", "Aplicação"};

} // namespace

namespace NovoRelatSv {

// The blank test trims, but the text is added as read, because Filtra hands the chosen item's text
// on as the type to look for. A TErroBanco is left to the caller.
QStringList Tipos(TDMPrincipal& principal)
{
    QStringList r{s("Todos")};
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), s("SELECT CM_DES_TIP FROM TAB_TIP_SV ORDER BY CM_DES_TIP"));
    while (q.next())
        if (!q.value(0).toString().trimmed().isEmpty())
            r << q.value(0).toString();
    return r;
}

// Filtra passes the combo's position, not the letter, so the order is part of the filter: "C" is
// position 3.
QStringList Classes()
{
    return {s("Todas"), s("A"), s("B"), s("C"), s("D"), s("E")};
}

QStringList LinhasInfo()
{
    return {s("Nessa janela são mostrados, os serviços cadastrados conforme"),
            s("o filtro selecionado. Essa janela não permite cadastrar e/ou alterar"),
            s("um serviço. Para alterar ou cadastrar um novo serviço você deve"), s("voltar ao cadastro de serviços.")};
}

} // namespace NovoRelatSv

// m_consulta starts as a query without type, class or inactive services, so Consulta() and Filtra
// can dereference it from the outset.
TFrmNovoRelatSv::TFrmNovoRelatSv(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), m_p(principal), m_consulta(std::make_unique<TConsultaRelatSv>(TConsultaRelatSv::DoRelatorio({}, 0, false)))
{
    setObjectName(s("FrmNovoRelatSv"));
    setWindowTitle(s("RELATÓRIO DE SERVIÇOS"));
    auto* lay = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    // Rebuilt each time it drops down: types may have been added meanwhile.
    auto* tipos = new TComboAoAbrir(this);
    tipos->AoAbrir = [this] { CmbSvDropDown(); };
    CmbSv = tipos;
    CmbSv->setObjectName(s("CmbSv"));
    CmbSv->setMinimumContentsLength(24);
    CmbClasse = new QComboBox(this);
    CmbClasse->setObjectName(s("CmbClasse"));
    CmbClasse->addItems(NovoRelatSv::Classes());
    ChkIncluiInat = new QCheckBox(s("Incluir Inativos"), this);
    ChkIncluiInat->setObjectName(s("ChkIncluiInat"));
    ChkNAplic = new QCheckBox(s("Imprimir Aplicação"), this);
    ChkNAplic->setObjectName(s("ChkNAplic"));
    filtros->addWidget(new QLabel(s("Tipo de Serviços"), this));
    filtros->addWidget(CmbSv);
    filtros->addWidget(new QLabel(s("Classe de Serviços"), this));
    filtros->addWidget(CmbClasse);
    filtros->addWidget(ChkIncluiInat);
    filtros->addWidget(ChkNAplic);
    filtros->addStretch(1);
    lay->addLayout(filtros);

    m_modelo = new QStandardItemModel(0, 8, this);
    DbGridSv = new QTableView(this);
    DbGridSv->setObjectName(s("DbGridSv"));
    DbGridSv->setModel(m_modelo);
    DbGridSv->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridSv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridSv->verticalHeader()->hide();
    DbGridSv->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(DbGridSv, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {{s("Gerar relatório de serviços"), 39}}, s("Vídeo aula")));
    rodape->addStretch(1);
    BtnSalvarCSV = new QPushButton(s("Salvar em *.CSV"), this);
    BtnSalvarCSV->setObjectName(s("BtnSalvarCSV"));
    BtnSalvarCSV->setAutoDefault(false);
    BtnImprimir = new QPushButton(s("Imprimir"), this);
    BtnImprimir->setObjectName(s("BtnImprimir"));
    BtnImprimir->setAutoDefault(false);
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(s("PopImprimir"));
    PopImprimir->addAction(s("Imprimir"), this, &TFrmNovoRelatSv::PopUpImprimirClick)->setObjectName(s("PopUpImprimir"));
    // The lambda drops the signal's bool and uses the default empty path, which makes the method
    // ask for a file.
    PopImprimir->addAction(s("Salvar em *.PDF"), this, [this] { PopUpGerarPdfClick(); })->setObjectName(s("PopUpGerarPdf"));
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { PopImprimir->popup(QCursor::pos()); });
    connect(BtnSalvarCSV, &QPushButton::clicked, this, [this] { BtnSalvarCSVClick(); });
    rodape->addWidget(BtnSalvarCSV);
    rodape->addWidget(BtnImprimir);
    lay->addLayout(rodape);
    resize(1000, 600);

    TimerInfo = new QTimer(this);
    TimerInfo->setObjectName(s("TimerInfo"));
    TimerInfo->setSingleShot(true);
    TimerInfo->setInterval(1000);
    connect(TimerInfo, &QTimer::timeout, this, &TFrmNovoRelatSv::TimerInfoTimer);

    CmbSvDropDown();
    CmbSv->setCurrentIndex(0);
    CmbClasse->setCurrentIndex(0);
    // activated reports a choice by the user, not a setCurrentIndex, so refilling the list or
    // correcting an index does not run Filtra again.
    connect(CmbSv, &QComboBox::activated, this, &TFrmNovoRelatSv::Filtra);
    connect(CmbClasse, &QComboBox::activated, this, &TFrmNovoRelatSv::Filtra);
    connect(ChkIncluiInat, &QCheckBox::clicked, this, &TFrmNovoRelatSv::Filtra);
    Filtra();
}

// Defined here, where TConsultaRelatSv is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TFrmNovoRelatSv::~TFrmNovoRelatSv() = default;

void TFrmNovoRelatSv::CmbSvDropDown()
{
    const QString atual = CmbSv->currentText();
    const QSignalBlocker bloqueio(CmbSv);
    CmbSv->clear();
    try {
        CmbSv->addItems(NovoRelatSv::Tipos(m_p));
    } catch (const TErroBanco& e) {
        CmbSv->addItem(s("Todos"));
        m_p.Mensagens().Erro(e.Mensagem());
    }
    const int i = CmbSv->findText(atual);
    CmbSv->setCurrentIndex(i < 0 ? 0 : i);
}

void TFrmNovoRelatSv::Filtra()
{
    if (CmbSv->currentIndex() < 0)
        CmbSv->setCurrentIndex(0);
    if (CmbClasse->currentIndex() < 0)
        CmbClasse->setCurrentIndex(0);
    const QString tipo = CmbSv->currentIndex() > 0 ? CmbSv->currentText() : QString();
    *m_consulta = TConsultaRelatSv::DoRelatorio(tipo, CmbClasse->currentIndex(), ChkIncluiInat->isChecked());
    m_modelo->removeRows(0, m_modelo->rowCount());
    TFrmDMImpRelatSv dm(m_p);
    try {
        dm.AbreServicos(*m_consulta);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    for (const QVariantMap& l : dm.Servicos()) {
        QList<QStandardItem*> linha;
        const auto texto = [&linha](const QString& t) { linha << new QStandardItem(t); };
        texto(l.value(s("CM_COD_SVS")).toString());
        texto(l.value(s("CM_NOM_SV")).toString());
        texto(l.value(s("Tipo")).toString());
        texto(l.value(s("CM_DES_CLA")).toString());
        // The item is not made checkable, so the box shows the state but cannot be clicked. The
        // text repeats it as S or N; a null or any value other than "S" after trimming counts as
        // N.
        auto* minuto = new QStandardItem;
        const bool bMinuto = l.value(s("CM_VAL_MIN")).toString().trimmed() == s("S");
        minuto->setCheckState(bMinuto ? Qt::Checked : Qt::Unchecked);
        minuto->setData(bMinuto ? s("S") : s("N"), Qt::DisplayRole);
        linha << minuto;
        // A null duration stays blank, whereas a stored 0 shows as "0".
        texto(l.value(s("CM_DUR_CAO")).isNull() ? QString() : QString::number(l.value(s("CM_DUR_CAO")).toInt()));
        texto(Texto::FormatFloat(s("###0.00"), l.value(s("Valor")).toDouble()));
        texto(l.value(s("CM_APL_SV")).toString());
        m_modelo->appendRow(linha);
    }
    for (int c = 0; c < 8; ++c)
        m_modelo->setHeaderData(c, Qt::Horizontal, s(kTitulosSv[c]));
}

// ChkNAplic is read at this point and is not part of the filter, so ticking it does not reload the
// grid.
void TFrmNovoRelatSv::PopUpImprimirClick()
{
    TFrmDMImpRelatSv dm(m_p);
    dm.bAplicacao = ChkNAplic->isChecked();
    dm.sTipoSv = CmbSv->currentText();
    dm.sClasseSv = CmbClasse->currentText();
    dm.AbreServicos(*m_consulta);
    if (!dm.imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

void TFrmNovoRelatSv::PopUpGerarPdfClick(const QString& sCaminho)
{
    TFrmDMImpRelatSv dm(m_p);
    dm.bAplicacao = ChkNAplic->isChecked();
    dm.sTipoSv = CmbSv->currentText();
    dm.sClasseSv = CmbClasse->currentText();
    dm.AbreServicos(*m_consulta);
    QString arq = sCaminho;
    if (arq.isEmpty()) {
        arq = QFileDialog::getSaveFileName(this, s("Salvar em PDF"), s("Relatorio_Sv.pdf"), s("Documento *.pdf (*.pdf)"));
        if (arq.isEmpty())
            return;
    }
    if (!dm.SalvarPDF(arq) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

// Both forms export the grid's model, so the file follows what is listed, and the model holds the
// Aplicação column whatever ChkNAplic says.
void TFrmNovoRelatSv::BtnSalvarCSVClick(const QString& sCaminho)
{
    if (sCaminho.isEmpty())
        Texto::GeraCSV(*m_modelo, m_p.Mensagens(), this);
    else
        Texto::GeraCSV(*m_modelo, sCaminho, m_p.Mensagens());
}

// Runs on each show event; start() restarts a timer that is already counting, so quick repeats
// give one note.
void TFrmNovoRelatSv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TimerInfo->start();
}

void TFrmNovoRelatSv::TimerInfoTimer()
{
    // Cancels a pending shot when this public method is called directly, so the note does not come
    // twice.
    TimerInfo->stop();
    QVariant v;
    try {
        v = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_INF_RSV FROM TAB_CON_FIG"));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // The match is exact apart from outer blanks: a null or a lower-case "true" opens nothing.
    if (v.toString().trimmed() == s("True"))
        Janelas::AbreModal(s("TFrmInfos"), m_p, this, {{"bRelatSv", true}, {"sLinhas", NovoRelatSv::LinhasInfo()}}, {});
}
