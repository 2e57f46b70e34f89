#include "fiscal/nfse/comum/FrmCtrNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/SituacaoRps.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QCursor>
#include <QPushButton>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

namespace {

const TColunaCtrNFSe kColunasCtrNFSe[] = {{"CM_NUM_RPS", "RPS"},        {"CM_NUM_NFSE", "NFS-e"},      {"CM_DAT_EMI", "Emissão"},
                                          {"CM_RAZ_SOC", "Tomador"},      {"CM_VAL_LIQ_NFSE", "Valor"},  {"Situacao", "Situação"}};

// The family's columns, or the frame's.
std::span<const TColunaCtrNFSe> colunas(const TListaNFSe& l)
{
    if (l.pColunas && l.iColunas > 0)
        return {l.pColunas, static_cast<size_t>(l.iColunas)};
    return kColunasCtrNFSe;
}

// "Det." is the mark of a row whose order's details show below, not the order's number.
TColunaGradeNFSe colunaGrade(TColunaGradeNFSe c)
{
    if (c.sTitulo == QLatin1String("Det.")) {
        c.iLargura = 3;
        c.Texto = [](const QVariant& v) { return v.toInt() > 0 ? s("+") : QString(); };
    }
    return c;
}

} // namespace

TFrmCtrNFSe::TFrmCtrNFSe(TDMPrincipal& principal, const TListaNFSe& lista, QWidget* pai)
    : QDialog(pai), Ctr(principal, lista, this), m_p(principal), m_lista(lista)
{
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Periodo = new TGrupoPeriodo(m_p, this, false, s("até"));
    Periodo->setTitle(s("PERÍODO"));
    topo->addWidget(Periodo);
    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QHBoxLayout(grpFiltro);
    EdtNumOS = new QLineEdit(grpFiltro);
    EdtNumOS->setObjectName(s("EdtNumOS"));
    EdtDest = new QLineEdit(grpFiltro);
    EdtDest->setObjectName(s("EdtDest"));
    // Room to type an order number and a name even in a family's smaller window.
    EdtNumOS->setMinimumWidth(90);
    EdtDest->setMinimumWidth(200);
    lf->addWidget(new QLabel(s("Número OS:"), grpFiltro));
    lf->addWidget(EdtNumOS);
    lf->addWidget(new QLabel(s("<enter>"), grpFiltro));
    lf->addWidget(new QLabel(s("Destinatário:"), grpFiltro));
    lf->addWidget(EdtDest, 1);
    btnVideoAula = new QToolButton(grpFiltro);
    btnVideoAula->setObjectName(s("btnVideoAula"));
    btnVideoAula->setText(s("?"));
    btnVideoAula->setToolTip(s("Instruções"));
    lf->addWidget(btnVideoAula);
    topo->addWidget(grpFiltro, 1);
    lay->addLayout(topo);

    wwDBGrid1 = new TGradeCtrNFSe(this);
    wwDBGrid1->setObjectName(s("wwDBGrid1"));
    QList<TColunaGradeNFSe> cols;
    for (const TColunaCtrNFSe& c : colunas(m_lista))
        cols << colunaGrade({s(c.sCampo), s(c.sTitulo), c.iLargura, c.iDecimais, nullptr, c.sMarcada ? s(c.sMarcada) : QString()});
    aplicaColunas(cols);
    wwDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    lay->addWidget(wwDBGrid1, 1);
    wwDBGrid2 = new QTableWidget(0, 6, this);
    wwDBGrid2->setObjectName(s("wwDBGrid2"));
    wwDBGrid2->setHorizontalHeaderLabels({s("OS Nº"), s("Cliente"), s("Entrada"), s("Saída"), s("Veículo"), s("Placa")});
    wwDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid2->setMaximumHeight(70);
    lay->addWidget(wwDBGrid2);
    PainelBotoes = new QHBoxLayout;
    lay->addLayout(PainelBotoes);

    // "Modo administrativo" > "Alterar situação", with the family's states.
    if (m_lista.iSituacoesAdm != 0) {
        MenuAdm = new QMenu(s("Modo administrativo"), this);
        auto* alt = MenuAdm->addMenu(s("Alterar situação"));
        for (const auto& [texto, situacao] : {std::pair{"Preparado", TSituacaoRps::Preparado}, {"Enviado", TSituacaoRps::Enviado},
                                              {"Emitido", TSituacaoRps::Emitido}, {"Cancelado", TSituacaoRps::Cancelado}})
            if (m_lista.iSituacoesAdm & BitSituacaoRps(situacao))
                alt->addAction(s(texto), this, [this, situacao = situacao] { AlteraStatusNFE(situacao); });
        wwDBGrid1->addAction(MenuAdm->menuAction());
    }

    PopEmail = new QMenu(this);
    PopEmail->setObjectName(s("PopEmail"));
    PopEmail->addAction(s("Para e-mail cadastro da empresa"), this, [this] {
        const QString sPara = Ctr.EnderecoEmail(true);
        if (!sPara.isEmpty())
            MandaPorEmail(sPara);
    });
    PopEmail->addAction(s("Para outro e-mail (informar manualmente)"), this, [this] {
        const QString sPara = Ctr.EnderecoEmail(false);
        if (!sPara.isEmpty())
            MandaPorEmail(sPara);
    });

    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrNFSe::Filtra);
    Periodo->DefineDestinoEnter(wwDBGrid1);
    connect(EdtNumOS, &QLineEdit::returnPressed, this, &TFrmCtrNFSe::Filtra);
    connect(EdtDest, &QLineEdit::returnPressed, this, &TFrmCtrNFSe::Filtra);
    connect(EdtDest, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = EdtDest->cursorPosition();
            EdtDest->setText(t.toUpper());
            EdtDest->setCursorPosition(c);
        }
    });
    connect(wwDBGrid1, &TGradeCtrNFSe::linhaAtualMudou, this, [this] {
        if (!m_bEnchendo)
            mostraDetalhes();
    });
    Periodo->Inicia();
    m_p.LigaPrevineFormHide(this);
}

void TFrmCtrNFSe::DefineColunas(const QList<QPair<QString, QString>>& colunas)
{
    QList<TColunaGradeNFSe> cols;
    for (const auto& c : colunas)
        cols << colunaGrade({c.first, c.second, 0, c.first.startsWith(QLatin1String("CM_VAL_")) ? 2 : -1});
    aplicaColunas(cols);
}

void TFrmCtrNFSe::aplicaColunas(const QList<TColunaGradeNFSe>& colunas)
{
    wwDBGrid1->Modelo()->DefineColunas(colunas);
    for (int c = 0; c < colunas.size(); ++c)
        if (colunas[c].iLargura > 0)
            wwDBGrid1->setColumnWidth(c, wwDBGrid1->fontMetrics().averageCharWidth() * (colunas[c].iLargura + 2));
}

void TFrmCtrNFSe::Filtra()
{
    const int atual = CodRpsAtual();
    // A list the database refused to read is told, and the rows stay as they were.
    try {
        if (!Ctr.Filtra(Periodo->Inicio(), Periodo->Fim(), EdtNumOS->text(), EdtDest->text()))
            return;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    const TLinhasCtrNFSe& linhas = Ctr.Linhas();
    m_bEnchendo = true;
    wwDBGrid1->Modelo()->DefineLinhas(linhas);
    // The list stays on the row it was on.
    const int iChave = linhas.Coluna(QString::fromLatin1(m_lista.sChave));
    int volta = -1;
    if (atual > 0)
        for (int r = 0; r < linhas.size() && volta < 0; ++r)
            if (linhas.Valor(r, iChave).toInt() == atual)
                volta = r;
    if (!linhas.isEmpty())
        wwDBGrid1->setCurrentCell(volta >= 0 ? volta : 0, 0);
    m_bEnchendo = false;
    mostraDetalhes();
}

int TFrmCtrNFSe::CodRpsAtual() const
{
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || r >= Ctr.Linhas().size())
        return -1;
    return Ctr.Linhas().Valor(r, QString::fromLatin1(m_lista.sChave)).toInt();
}

void TFrmCtrNFSe::AlteraStatusNFE(const QString& sSitu)
{
    Age([&] { return Ctr.AlteraStatusNFE(CodRpsAtual(), sSitu); });
}

void TFrmCtrNFSe::AlteraStatusNFE(TSituacaoRps situacao) { AlteraStatusNFE(m_lista.codigos.Codigo(situacao)); }

void TFrmCtrNFSe::MandaPorEmail(const QString& sPara)
{
    Ctr.EnviaLinkEmail(CodRpsAtual(), sPara);
}

void TFrmCtrNFSe::mostraDetalhes()
{
    wwDBGrid2->setRowCount(0);
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || r >= Ctr.Linhas().size())
        return;
    const QVariantMap d = Ctr.Detalhes(Ctr.Linhas().Valor(r, s("CM_COD_OS")).toInt());
    if (d.isEmpty())
        return;
    wwDBGrid2->insertRow(0);
    const char* const campos[] = {"NUMERO", "CLIENTE", "ENTRADA", "SAIDA", "VEICULO", "PLACA"};
    for (int c = 0; c < 6; ++c) {
        const QVariant v = d.value(s(campos[c]));
        wwDBGrid2->setItem(0, c, new QTableWidgetItem(v.typeId() == QMetaType::QDate ? v.toDate().toString(s("dd/MM/yyyy")) : v.toString()));
    }
}

void TFrmCtrNFSe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    Filtra();
    if (m_abertura.bAoMostrar)
        abre();
    else
        QTimer::singleShot(0, this, [this] { abre(); });
}

void TFrmCtrNFSe::abre()
{
    bool bAberta = false;
    Age([&] { return bAberta = Abre(); });
    if (!bAberta && m_abertura.bFechaSeParar)
        reject();
}

void TFrmCtrNFSe::Age(const std::function<bool()>& acao)
{
    bool bFiltra = false;
    try {
        bFiltra = acao();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        bFiltra = true;
    }
    if (bFiltra)
        Filtra();
}

void TFrmCtrNFSe::CriaBotoes(const QList<TBotaoCtrNFSe>& botoes)
{
    const std::pair<const char*, QPushButton**> nomes[] = {{"BtnConfig", &BtnConfig},
                                                           {"BtnImprimir", &BtnImprimir},
                                                           {"BtnConsultar", &BtnConsultar},
                                                           {"BtnCancelar", &BtnCancelar},
                                                           {"BtnEmail", &BtnEmail}};
    for (const TBotaoCtrNFSe& d : botoes) {
        QPushButton* b = CriaBotao(this, d.sNome, s(d.sTexto));
        PainelBotoes->addWidget(b);
        for (const auto& [nome, membro] : nomes)
            if (qstrcmp(nome, d.sNome) == 0)
                *membro = b;
        if (d.Menu && d.bMenuNoBotao)
            b->setMenu(d.Menu);
        else if (QMenu* menu = d.Menu)
            connect(b, &QPushButton::released, this, [menu] { menu->popup(QCursor::pos()); });
        else if (const std::function<bool(int)> faz = d.Acao)
            connect(b, &QPushButton::clicked, this, [this, faz] { Age([&] { return faz(CodRpsAtual()); }); });
    }
    PainelBotoes->addStretch(1);
}

std::function<bool(int)> TFrmCtrNFSe::Configuracoes(const std::function<void()>& depois, bool bLista)
{
    return [this, depois, bLista](int) {
        Ctr.AbreConfiguracao();
        if (depois)
            depois();
        return bLista;
    };
}

void TFrmCtrNFSe::CriaBarra(const std::function<void()>& aposConfiguracao, const std::function<bool(int)>& imprime,
                            const std::function<bool(int)>& consulta, const std::function<bool(int)>& cancela)
{
    CriaBotoes({{"BtnConfig", "Configurações", Configuracoes(aposConfiguracao)},
                {"BtnImprimir", "Imprimir", imprime},
                {"BtnConsultar", "Consultar situação", consulta},
                {"BtnCancelar", "Cancelar NFS-e", cancela},
                {"BtnEmail", "Enviar por e-mail", nullptr, PopEmail}});
}

// ---- the grid -----------------------------------------------------------------------------------

void TModeloCtrNFSe::DefineColunas(const QList<TColunaGradeNFSe>& colunas)
{
    beginResetModel();
    m_colunas = colunas;
    achaLugares();
    endResetModel();
}

void TModeloCtrNFSe::DefineLinhas(const TLinhasCtrNFSe& linhas)
{
    beginResetModel();
    m_linhas = linhas;
    achaLugares();
    endResetModel();
}

void TModeloCtrNFSe::achaLugares()
{
    m_lugares.clear();
    for (const TColunaGradeNFSe& c : m_colunas)
        m_lugares << m_linhas.Coluna(c.sCampo);
}

bool TModeloCtrNFSe::Marcada(int r, int c) const
{
    if (c < 0 || c >= m_colunas.size() || m_colunas.at(c).sMarcada.isNull())
        return false;
    return m_linhas.Valor(r, m_lugares.at(c)).toString().trimmed() == m_colunas.at(c).sMarcada;
}

QString TModeloCtrNFSe::Texto(int r, int c) const
{
    if (c < 0 || c >= m_colunas.size())
        return {};
    const TColunaGradeNFSe& col = m_colunas.at(c);
    const QVariant v = m_linhas.Valor(r, m_lugares.at(c));
    // A check box shows no text.
    if (!col.sMarcada.isNull())
        return {};
    if (col.Texto)
        return col.Texto(v);
    // Amounts as the system shows money.
    if (col.iDecimais >= 0)
        return v.isNull() ? QString() : TCentavos::DeColuna(v).Texto();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(s("dd/MM/yyyy"));
    return v.toString().trimmed();
}

int TModeloCtrNFSe::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int TModeloCtrNFSe::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_colunas.size()); }

QVariant TModeloCtrNFSe::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid())
        return {};
    if (papel == Qt::DisplayRole)
        return Texto(i.row(), i.column());
    if (papel == Qt::CheckStateRole && i.column() < m_colunas.size() && !m_colunas.at(i.column()).sMarcada.isNull())
        return Marcada(i.row(), i.column()) ? Qt::Checked : Qt::Unchecked;
    if (papel == Qt::TextAlignmentRole && i.column() < m_colunas.size() && m_colunas.at(i.column()).iDecimais >= 0)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant TModeloCtrNFSe::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return secao >= 0 && secao < m_colunas.size() ? QVariant(m_colunas.at(secao).sTitulo) : QVariant();
    return secao + 1;
}

Qt::ItemFlags TModeloCtrNFSe::flags(const QModelIndex& i) const
{
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

TGradeCtrNFSe::TGradeCtrNFSe(QWidget* pai) : QTableView(pai), m_modelo(new TModeloCtrNFSe(this))
{
    setModel(m_modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TGradeCtrNFSe::linhaAtualMudou);
}

int TGradeCtrNFSe::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TGradeCtrNFSe::setCurrentCell(int r, int c) { setCurrentIndex(m_modelo->index(r, c)); }

QString TGradeCtrNFSe::Titulo(int c) const { return m_modelo->headerData(c, Qt::Horizontal).toString(); }
