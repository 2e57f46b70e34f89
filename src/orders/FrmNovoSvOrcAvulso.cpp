#include "orders/FrmNovoSvOrcAvulso.h"

#include "orders/CabecalhoAvulso.h"
#include "orders/AbaServicosOs.h"
#include "orders/SvcOs.h"
#include "orders/VisaoGeralOs.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTableView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

REGISTRA_JANELA(TFrmNovoSvOrcAvulso);

namespace {

// The overview's grids show the tabs' models in the walk-in budget's own columns and titles: the
// given source columns, in that order, under those titles.
class TColunasVisaoAvulso : public QAbstractProxyModel {
public:
    TColunasVisaoAvulso(QAbstractItemModel* fonte, QList<int> colunas, QStringList titulos, QObject* pai)
        : QAbstractProxyModel(pai), m_colunas(std::move(colunas)), m_titulos(std::move(titulos))
    {
        setSourceModel(fonte);
        // The source's rows come and go as the lines are read again: the view follows them all.
        const auto releTudo = [this] {
            beginResetModel();
            endResetModel();
        };
        connect(fonte, &QAbstractItemModel::modelReset, this, releTudo);
        connect(fonte, &QAbstractItemModel::layoutChanged, this, releTudo);
        connect(fonte, &QAbstractItemModel::rowsInserted, this, releTudo);
        connect(fonte, &QAbstractItemModel::rowsRemoved, this, releTudo);
        connect(fonte, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& z) {
            emit dataChanged(index(a.row(), 0), index(z.row(), columnCount() - 1));
        });
    }
    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override
    {
        return pai.isValid() || coluna < 0 || coluna >= columnCount() || linha < 0 || linha >= rowCount() ? QModelIndex()
                                                                                                          : createIndex(linha, coluna);
    }
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : sourceModel()->rowCount(); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_colunas.size()); }
    QModelIndex mapToSource(const QModelIndex& i) const override
    {
        return i.isValid() ? sourceModel()->index(i.row(), m_colunas.value(i.column())) : QModelIndex();
    }
    QModelIndex mapFromSource(const QModelIndex& i) const override
    {
        const int coluna = i.isValid() ? int(m_colunas.indexOf(i.column())) : -1;
        return coluna < 0 ? QModelIndex() : index(i.row(), coluna);
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override
    {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole)
            return m_titulos.value(secao);
        return QAbstractProxyModel::headerData(secao, o, papel);
    }

private:
    QList<int> m_colunas;
    QStringList m_titulos;
};

} // namespace

TFrmNovoSvOrcAvulso::TFrmNovoSvOrcAvulso(TDMPrincipal& principal, QWidget* pai)
    : TFrmNovoSvOrc(principal, pai, TOs::OrcamentoAvulso)
{
    setObjectName(QStringLiteral("FrmNovoSvOrcAvulso"));
    setWindowTitle(s("ORÇAMENTO DE SERVIÇO - NÃO CLIENTES"));

    // The person typed into the budget takes the place of the customer's line of the header.
    auto* grade = qobject_cast<QGridLayout*>(TabGeral->layout());
    for (QLabel* l : TabGeral->findChildren<QLabel*>())
        if (l->text() == s("Cliente:"))
            l->hide();
    LblCliente->hide();
    LblCodCli->hide();
    PnlCliente = cria<QWidget>(TabGeral, "PnlCliente");
    auto* h = new QHBoxLayout(PnlCliente);
    h->setContentsMargins(0, 0, 0, 0);
    Dbcmbpessoa = cria<QComboBox>(PnlCliente, "Dbcmbpessoa");
    Dbcmbpessoa->addItem(QStringLiteral("Fisica"), QStringLiteral("F"));
    Dbcmbpessoa->addItem(QStringLiteral("Juridica"), QStringLiteral("J"));
    Dbedtcli = cria<QLineEdit>(PnlCliente, "Dbedtcli");
    Dbedtcli->setMaxLength(150);
    wwDBEdit13 = cria<QLineEdit>(PnlCliente, "wwDBEdit13");
    wwDBEdit13->setMaxLength(20);
    wwDBEdit11 = cria<QLineEdit>(PnlCliente, "wwDBEdit11");
    wwDBEdit11->setMaxLength(15);
    wwDBEdit3 = cria<QLineEdit>(PnlCliente, "wwDBEdit3");
    wwDBEdit3->setMaxLength(15);
    wwDBEdit1 = cria<QLineEdit>(PnlCliente, "wwDBEdit1");
    wwDBEdit1->setMaxLength(150);
    const struct {
        const char* rotulo;
        QWidget* campo;
        int largura, esticar;
    } campos[] = {{"Pessoa", Dbcmbpessoa, 0, 0}, {"Razão Social/Nome", Dbedtcli, 0, 3}, {"CNPJ/CPF", wwDBEdit13, 125, 0},
                  {"Telefone", wwDBEdit11, 100, 0}, {"Celular", wwDBEdit3, 100, 0},   {"e-mail", wwDBEdit1, 0, 2}};
    for (const auto& c : campos) {
        h->addWidget(new QLabel(s(c.rotulo), PnlCliente));
        if (c.largura > 0)
            c.campo->setFixedWidth(c.largura);
        h->addWidget(c.campo, c.esticar);
    }
    if (grade)
        grade->addWidget(PnlCliente, 0, 0, 1, grade->columnCount());
    ligaPessoa();

    // The vehicle is the budget's own, typed in the vehicle register.
    Btnatuvec->setText(s("Definir/Alterar veículo"));
    Btnatuvec->setToolTip(s("Definir/Alterar veículo"));
    disconnect(Btnatuvec, &QPushButton::clicked, nullptr, nullptr);
    connect(Btnatuvec, &QPushButton::clicked, this, &TFrmNovoSvOrcAvulso::BtnatuvecAvulsoClick);

    // Nothing of a registered customer: register, phones, vehicle history and data, the
    // customer's orders report (Alt+L), the per-customer range (Alt+V), the history (Alt+H).
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAtuDadosCli, BtnInfoVec, BtnHistVec, ChkboxOsCli, BtnRelatOS}) {
        w->hide();
        w->setEnabled(false);
    }

    // The typed vehicle is shown read only; a key pressed on it opens its window.
    for (QWidget* w : std::initializer_list<QWidget*>{LblVeiculo, LblPlaca}) {
        w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Dbedtcli, wwDBEdit1, wwDBEdit11, wwDBEdit3})
        w->installEventFilter(this);
    colunasVisaoGeral();
}

void TFrmNovoSvOrcAvulso::colunasVisaoGeral()
{
    // Products: the tab's columns without the revision mark.
    QTableView* pc = VisaoGeral->DbGridProdGeral;
    QAbstractItemModel* fontePc = pc->model();
    const QList<int> colunasPc{0, 1, 2, 3, 4, 5, 6};
    QStringList titulosPc;
    for (int c : colunasPc)
        titulosPc << fontePc->headerData(c, Qt::Horizontal).toString();
    pc->setModel(new TColunasVisaoAvulso(fontePc, colunasPc, titulosPc, pc));

    // Services: quantity and code first, then who did it and the kind, the value and the total.
    QTableView* sv = VisaoGeral->DbGridSvGeral;
    const TModeloServicosOs* m = VisaoGeral->QrySvGeral;
    const QList<int> colunasSv{m->ColunaDe(QStringLiteral("CM_QTD_SV")),  m->ColunaDe(QStringLiteral("CM_COD_SVS")),
                               m->ColunaDe(QStringLiteral("CM_DES_SOS")), m->ColunaDe(QStringLiteral("CM_APL_FUN")),
                               m->ColunaDe(QStringLiteral("CM_TIP_SV")),  m->ColunaDe(QStringLiteral("CM_VAL_SVS")),
                               m->ColunaDe(QStringLiteral("CM_VAL_TOT"))};
    sv->setModel(new TColunasVisaoAvulso(sv->model(), colunasSv,
                                         {QStringLiteral("Qtde."), s("Código"), s("Descrição dos SERVIÇOS"), s("Funcionário"),
                                          s("Tipo de Serviço"), QStringLiteral("Valor"), QStringLiteral("Total")},
                                         sv));
}

bool TFrmNovoSvOrcAvulso::avisaNaoAprovado(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::FocusIn || !Logica().TemOS() || !Logica().NaoAprovado())
        return false;
    if (o != Dbedtcli && o != wwDBEdit1 && o != wwDBEdit11 && o != wwDBEdit3 && o != EdtPrisma)
        return false;
    // Focus coming back after the notice itself, a dialog or a popup is no entry.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
        return false;
    if (QWidget* agarra = QWidget::mouseGrabber())
        agarra->releaseMouse();
    Logica().RecusaNaoAprovado();
    Logica().sCampoFoco.clear();
    return true;
}

void TFrmNovoSvOrcAvulso::ligaPessoa()
{
    // Each field goes into the record as typed, through its edit check (a converted budget or one
    // marked "NÃO APROVADO" refuses, and the stored values come back).
    const auto liga = [this](QLineEdit* e, const char* coluna, int caixa) {
        connect(e, &QLineEdit::textEdited, this, [this, e, coluna, caixa](QString t) {
            if (m_mostrando)
                return;
            if (caixa != 0) {
                const int pos = e->cursorPosition();
                t = caixa > 0 ? t.toUpper() : t.toLower();
                e->setText(t);
                e->setCursorPosition(pos);
            }
            if (e == wwDBEdit13 && !e->inputMask().isEmpty())
                t = TCabecalhoAvulso::Guardado(t);
            campoDe(coluna, t);
        });
    };
    liga(Dbedtcli, "CM_NOM_CLI", 1);
    liga(wwDBEdit13, "CM_CNPJ_CLI", 0);
    liga(wwDBEdit11, "CM_TEL_CLI", 0);
    liga(wwDBEdit3, "CM_CEL_CLI", 0);
    liga(wwDBEdit1, "CM_MAIL_CLI", -1);
    connect(Dbcmbpessoa, &QComboBox::activated, this, &TFrmNovoSvOrcAvulso::DbcmbpessoaChange);
    connect(wwDBEdit13, &QLineEdit::editingFinished, this, &TFrmNovoSvOrcAvulso::wwDBEdit13Exit);
    wwDBEdit13->installEventFilter(this);
}

void TFrmNovoSvOrcAvulso::mostraExtra()
{
    m_mostrando = true;
    TOs& orc = Logica();
    const bool tem = orc.TemOS();
    const QString pessoa = orc.Texto(QStringLiteral("CM_PES_SOA")).trimmed();
    {
        const QSignalBlocker b(Dbcmbpessoa);
        Dbcmbpessoa->setCurrentIndex(pessoa == QLatin1String("J") ? 1 : pessoa == QLatin1String("F") ? 0 : -1);
    }
    for (const auto& [e, coluna] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {Dbedtcli, "CM_NOM_CLI"}, {wwDBEdit13, "CM_CNPJ_CLI"}, {wwDBEdit11, "CM_TEL_CLI"}, {wwDBEdit3, "CM_CEL_CLI"},
             {wwDBEdit1, "CM_MAIL_CLI"}}) {
        const QString v = orc.Texto(QString::fromLatin1(coluna)).trimmed();
        if (e->text() != v || (e == wwDBEdit13 && !e->inputMask().isEmpty()))
            e->setText(v);
        e->setEnabled(tem);
        // Marked "NÃO APROVADO": entering says so, and nothing is typed over it.
        e->setReadOnly(orc.NaoAprovado());
    }
    EdtPrisma->setReadOnly(tem && orc.NaoAprovado());
    Dbcmbpessoa->setEnabled(tem);
    m_mostrando = false;
}

void TFrmNovoSvOrcAvulso::showEvent(QShowEvent* e)
{
    const bool primeira = !m_mostrou;
    m_mostrou = true;
    TFrmNovoSvOrc::showEvent(e);
    // Queued after the first show's work: a budget it started waits for the person's name.
    if (primeira)
        QTimer::singleShot(0, this, [this] {
            if (bCriaNovaOS && Logica().NaoSalva())
                focaNovo();
        });
}

void TFrmNovoSvOrcAvulso::focaNovo()
{
    PageControl->setCurrentWidget(TabGeral);
    Dbedtcli->setFocus();
    Dbedtcli->selectAll();
}

bool TFrmNovoSvOrcAvulso::eventFilter(QObject* o, QEvent* e)
{
    if ((o == LblVeiculo || o == LblPlaca) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!k->text().isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Escape) {
            BtnatuvecAvulsoClick();
            return true;
        }
    }
    avisaNaoAprovado(o, e);
    // Entering the document field: the mask of the person kind, the caret at its start.
    if (o == wwDBEdit13 && e->type() == QEvent::FocusIn && Logica().TemOS()) {
        const QString pessoa = Logica().Texto(QStringLiteral("CM_PES_SOA")).trimmed();
        if (!pessoa.isEmpty()) {
            m_mostrando = true;
            const QString digitos = TCabecalhoAvulso::Guardado(wwDBEdit13->text());
            wwDBEdit13->setInputMask(TCabecalhoAvulso::Mascara(pessoa));
            wwDBEdit13->setText(digitos);
            wwDBEdit13->setCursorPosition(0);
            m_mostrando = false;
        }
    }
    return TFrmNovoSvOrc::eventFilter(o, e);
}

void TFrmNovoSvOrcAvulso::wwDBEdit13Exit()
{
    TOs& orc = Logica();
    if (!orc.TemOS())
        return;
    TCabecalhoAvulso cab(Principal());
    const bool tiraMascara = cab.SaiDocumento(orc.Texto(QStringLiteral("CM_PES_SOA")), orc.Texto(QStringLiteral("CM_CNPJ_CLI")));
    if (tiraMascara) {
        m_mostrando = true;
        wwDBEdit13->setInputMask(QString());
        wwDBEdit13->setText(orc.Texto(QStringLiteral("CM_CNPJ_CLI")).trimmed());
        m_mostrando = false;
    }
}

void TFrmNovoSvOrcAvulso::DbcmbpessoaChange(int iIndice)
{
    TOs& orc = Logica();
    if (!orc.TemOS() || iIndice < 0)
        return;
    const QString anterior = orc.Texto(QStringLiteral("CM_PES_SOA")).trimmed();
    const QString nova = Dbcmbpessoa->itemData(iIndice).toString();
    bool apaga = false;
    TCabecalhoAvulso cab(Principal());
    if (!cab.MudaPessoa(anterior, nova, orc.Texto(QStringLiteral("CM_CNPJ_CLI")), apaga)) {
        mostraDe(); // the kind it had comes back
        return;
    }
    if (nova != anterior)
        campoDe("CM_PES_SOA", nova);
    if (apaga && orc.Texto(QStringLiteral("CM_PES_SOA")).trimmed() == nova)
        campoDe("CM_CNPJ_CLI", QString());
    // The mask follows the kind the next time the field is entered.
    wwDBEdit13->setInputMask(QString());
    mostraExtra();
}

void TFrmNovoSvOrcAvulso::BtnatuvecAvulsoClick()
{
    TOs& orc = Logica();
    if (!orc.TemOS())
        return;
    // What was typed in the header is kept first (the vehicle window commits its own row).
    if (orc.Pendente() && !orc.GravaVeiculo({})) {
        mostraDe();
        return;
    }
    // Converted, closed or not approved: no vehicle change.
    if (!orc.PodeMudar("Você não pode alterar um ORÇAMENTO marcado como \"NÃO APROVADO\". Desmarque essa opção antes de alterar o "
                       "ORÇAMENTO.")) {
        recarregaTudoDe();
        EdtNumOS->setFocus();
        return;
    }
    const int cod = orc.Codigo();
    abreAjudanteDe(QStringLiteral("TFrmNovoCadVecCli"),
                   {{"iCodOS", cod}, {"bOrcAvulso", true}, {"iCodCtr", TOs::VeiculoAvulso(Principal(), cod)}});
    // Whatever the vehicle window did, the row takes the vehicle as it is stored now.
    orc.Abre(cod);
    orc.GravaVeiculo({});
    recarregaTudoDe();
}

void TFrmNovoSvOrcAvulso::abreOpcoesImpressao(int iCodOs)
{
    abreAjudanteDe(QStringLiteral("TFrmNovoOptionSvOrcAvulso"),
                   {{"iCodOS", iCodOs}, {"sEmailAvulso", Logica().Texto(QStringLiteral("CM_MAIL_CLI")).trimmed()}});
}
