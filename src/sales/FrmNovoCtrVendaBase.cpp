#include "sales/FrmNovoCtrVendaBase.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "customers/BuscaCliente.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/AcoesLancamento.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"
#include "ui/Cadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {

bool dinheiroCtrVendaBase(const QString& campo)
{
    static const QStringList d{QStringLiteral("PRODUTOS"),   QStringLiteral("CM_VAL_ENTREGA"), QStringLiteral("SUBTOTAL"),
                               QStringLiteral("CM_VAL_DES"), QStringLiteral("CM_VAL_TOT"),     QStringLiteral("CM_VAL_UNI"),
                               QStringLiteral("COMISSAO")};
    return d.contains(campo);
}

// The status colours of the lists: text colour on white, or the background for "CORRIGINDO".
bool corCtrVendaBase(TModeloCtrVenda::TCores cores, const QString& st, QColor& texto, QColor& fundo)
{
    fundo = Qt::white;
    const auto e = [&](TStatusDocumento x) { return st == Codigo(x); };
    if (e(TStatusDocumento::Cancelada))
        texto = Qt::red;
    else if (e(TStatusDocumento::EmAberto))
        texto = cores == TModeloCtrVenda::TCores::Orcamentos ? QColor(0x00, 0x80, 0x00) : QColor(Qt::blue);
    else if (e(TStatusDocumento::Faturada))
        texto = cores == TModeloCtrVenda::TCores::Orcamentos ? QColor(Qt::blue) : QColor(0xFF, 0x80, 0x00);
    else if (e(TStatusDocumento::Caixa))
        texto = Qt::black;
    else if (e(TStatusDocumento::Carteira))
        texto = QColor(0x80, 0x00, 0x80);
    else if (cores == TModeloCtrVenda::TCores::Vendas && e(TStatusDocumento::Quitada))
        texto = QColor(0x00, 0x80, 0x00);
    else if (cores == TModeloCtrVenda::TCores::Vendas && st == QLatin1String("CORRIGINDO")) {
        texto = Qt::black;
        fundo = Qt::yellow;
    } else
        return false;
    return true;
}

} // namespace

TCentavos TModeloCtrVenda::Comissao(int iLinha) const
{
    return TCtrVenda::ComissaoVenda(TCentavos::DeColuna(Campo(iLinha, QStringLiteral("PORENTREGA"))),
                                    Campo(iLinha, QStringLiteral("PORCENTAGEM")).toDouble(),
                                    TCentavos::DeColuna(Campo(iLinha, QStringLiteral("CM_VAL_ENTREGA"))));
}

QVariant TModeloCtrVenda::data(const QModelIndex& item, int role) const
{
    if (!item.isValid())
        return TModeloConsulta::data(item, role);
    if (m_cores != TCores::Nenhuma && (role == Qt::ForegroundRole || role == Qt::BackgroundRole)) {
        QColor texto, fundo;
        if (!corCtrVendaBase(m_cores, Campo(item.row(), QStringLiteral("CM_STA_TUS")).toString().trimmed(), texto, fundo))
            return TModeloConsulta::data(item, role);
        return role == Qt::ForegroundRole ? texto : fundo;
    }
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return TModeloConsulta::data(item, role);
    const QString campo = record().fieldName(item.column());
    if (role == Qt::TextAlignmentRole)
        return dinheiroCtrVendaBase(campo) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : TModeloConsulta::data(item, role);
    if (campo == QLatin1String("COMISSAO"))
        return Comissao(item.row()).Texto();
    const QVariant v = TModeloConsulta::data(item, Qt::EditRole);
    if (v.isNull())
        return QString();
    if (dinheiroCtrVendaBase(campo))
        return TCentavos::DeColuna(v).Texto();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

TJanelaCtrVenda::TJanelaCtrVenda(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    m_p.LigaPrevineFormHide(this);
    Periodo = new TGrupoPeriodo(m_p, this, false);

    ImgPesqCEP = cria<QToolButton>(this, "ImgPesqCEP");
    ImgPesqCEP->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ImgPesqCEP->setToolTip(s("Pesquisar cliente"));
    wwDBEdit1 = CriaSomenteLeitura(this, "wwDBEdit1");
    wwDBEdit1->setMinimumWidth(140);
    wwDBEdit1->installEventFilter(this);
    cxButton1 = CriaBotao(this, "cxButton1", s("Todos"));
    GrpCliente = new QGroupBox(s("CLIENTE"), this);
    GrpCliente->setObjectName(QStringLiteral("GrpCliente"));
    auto* l = new QHBoxLayout(GrpCliente);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(ImgPesqCEP);
    l->addWidget(wwDBEdit1, 1);
    l->addWidget(cxButton1);

    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnSalvaEmCSV = CriaBotao(this, "BtnSalvaEmCSV", s("Salvar em *.CSV"));

    connect(Periodo, &TGrupoPeriodo::mudou, this, [this] { Filtra(); });
    connect(ImgPesqCEP, &QToolButton::clicked, this, &TJanelaCtrVenda::ImgPesqCEPClick);
    connect(cxButton1, &QPushButton::clicked, this, &TJanelaCtrVenda::cxButton1Click);
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, [this] { SalvaCSV(QString()); });
}

TJanelaCtrVenda::~TJanelaCtrVenda() = default;

void TJanelaCtrVenda::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    // The selected row in white on blue, whatever its status colour.
    QPalette paleta = DbGridOS->palette();
    paleta.setColor(QPalette::Highlight, QColor(Qt::blue));
    paleta.setColor(QPalette::HighlightedText, QColor(Qt::white));
    DbGridOS->setPalette(paleta);
    Periodo->Inicia();
    iCodCliSel = 1;
    leCliente();
    Filtra();
}

bool TJanelaCtrVenda::eventFilter(QObject* o, QEvent* e)
{
    if (o == wwDBEdit1 && e->type() == QEvent::MouseButtonDblClick) {
        ImgPesqCEPClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TJanelaCtrVenda::leCliente()
{
    try {
        wwDBEdit1->setText(Logica.NomeCliente(iCodCliSel));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

TCtrVenda::TOrdem TJanelaCtrVenda::Ordem() const
{
    using O = TCtrVenda::TOrdem;
    return bCli ? O::Cliente : bData ? O::Data : bTot ? O::Total : O::Numero;
}

void TJanelaCtrVenda::DbGridOSTitleButtonClick(int iColuna)
{
    bool filtra = false;
    const TCtrVenda::TOrdem o = TCtrVenda::OrdemDoCampo(m_modelo->record().fieldName(iColuna), filtra);
    bCli = o == TCtrVenda::TOrdem::Cliente;
    bNum = o == TCtrVenda::TOrdem::Numero;
    bData = o == TCtrVenda::TOrdem::Data;
    bTot = o == TCtrVenda::TOrdem::Total;
    if (filtra)
        Filtra();
}

void TJanelaCtrVenda::ImgPesqCEPClick()
{
    const int iCodCli = BuscaClienteDoFiltro(m_p, this);
    // A search closed without a choice leaves the filter as it was.
    if (iCodCli > 0) {
        iCodCliSel = iCodCli;
        leCliente();
        Filtra();
    }
}

void TJanelaCtrVenda::cxButton1Click()
{
    iCodCliSel = 1;
    leCliente();
    Filtra();
}

void TJanelaCtrVenda::mostraColunas(const QList<QPair<const char*, const char*>>& campos)
{
    MostraCampos(DbGridOS, campos);
    // A reload rebuilds the columns: each gets back at least its title's width.
    LarguraPelosTitulos(DbGridOS);
    m_visiveis.clear();
    for (const auto& c : campos) {
        const int col = m_modelo->Coluna(QString::fromLatin1(c.first));
        if (col >= 0)
            m_visiveis << col;
    }
}

bool TJanelaCtrVenda::SalvaCSV(const QString& sArquivo)
{
    TColunasVisiveis grade(m_visiveis);
    grade.setSourceModel(m_modelo);
    return sArquivo.isEmpty() ? Texto::GeraCSV(grade, m_p.Mensagens(), this) : Texto::GeraCSV(grade, sArquivo, m_p.Mensagens());
}

int TJanelaCtrVenda::CodVenda(int iLinha) const
{
    const int l = iLinha >= 0 ? iLinha : DbGridOS->currentIndex().row();
    return m_modelo->Campo(l, QStringLiteral("CM_COD_VND")).toInt();
}

void TJanelaCtrVenda::abreDocumento(const QString& classe, const QString& botao, const QString& sSemAcesso)
{
    const int cod = CodVenda();
    if (cod <= 0)
        return;
    // The user may open what the launcher shows him; whether the window is in this program yet
    // Janelas tells.
    const TAcaoLancamento* acao = AcoesLancamento::Procura(botao);
    if (!acao || !TLancador(m_p).DireitoBotao(acao->codigo)) {
        m_p.Mensagens().Aviso(sSemAcesso, kAviso);
        return;
    }
    Janelas::AbreModalEsmaecido(classe, m_p, this, {{"iCodVnd", cod}});
    Filtra();
}

void TJanelaCtrVenda::mostraProdutosEm(QCheckBox* chk, QTableView* grade, TModeloConsulta* pecas, const QStringList& titulos)
{
    grade->setVisible(chk->isChecked());
    if (!chk->isChecked()) {
        pecas->clear();
        return;
    }
    try {
        pecas->setQuery(Logica.ItensVenda(CodVenda()));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    for (int i = 0; i < titulos.size(); ++i)
        pecas->setHeaderData(i, Qt::Horizontal, titulos.at(i));
}

void TJanelaCtrVenda::preencheSituacoes(QComboBox* cmb, bool bOrcamento)
{
    cmb->clear();
    cmb->addItem(QStringLiteral("TODAS"), 0);
    try {
        for (const auto& [codigo, nome] : Logica.Situacoes(bOrcamento))
            cmb->addItem(nome, codigo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    cmb->setCurrentIndex(0);
}
