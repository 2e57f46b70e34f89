#include "fiscal/nfse/FrmCtrNFSe.h"

#include <iterator>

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

    wwDBGrid1 = new QTableWidget(0, 0, this);
    wwDBGrid1->setObjectName(s("wwDBGrid1"));
    QList<TColunaGradeNFSe> cols;
    for (const TColunaCtrNFSe& c : colunas(m_lista))
        cols << TColunaGradeNFSe{s(c.sCampo), s(c.sTitulo), c.iLargura, c.iDecimais};
    aplicaColunas(cols);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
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

    // "Modo administrativo" > "Alterar situação".
    auto* adm = new QMenu(s("Modo administrativo"), this);
    auto* alt = adm->addMenu(s("Alterar situação"));
    for (const auto& [texto, situacao] : {std::pair{"Preparado", TSituacaoRps::Preparado}, {"Enviado", TSituacaoRps::Enviado},
                                          {"Emitido", TSituacaoRps::Emitido}, {"Cancelado", TSituacaoRps::Cancelado}})
        alt->addAction(s(texto), this, [this, c = Codigo(situacao)] { AlteraStatusNFE(c); });
    wwDBGrid1->addAction(adm->menuAction());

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
    connect(wwDBGrid1, &QTableWidget::currentCellChanged, this, [this] { mostraDetalhes(); });
    Periodo->Inicia();
    m_p.LigaPrevineFormHide(this);
}

void TFrmCtrNFSe::DefineColunas(const QList<QPair<QString, QString>>& colunas)
{
    QList<TColunaGradeNFSe> cols;
    for (const auto& c : colunas)
        cols << TColunaGradeNFSe{c.first, c.second, 0, c.first.startsWith(QLatin1String("CM_VAL_")) ? 2 : -1};
    aplicaColunas(cols);
}

void TFrmCtrNFSe::aplicaColunas(const QList<TColunaGradeNFSe>& colunas)
{
    m_colunas = colunas;
    wwDBGrid1->setColumnCount(static_cast<int>(colunas.size()));
    QStringList titulos;
    for (const auto& c : colunas)
        titulos << c.sTitulo;
    wwDBGrid1->setHorizontalHeaderLabels(titulos);
    for (int c = 0; c < colunas.size(); ++c)
        if (colunas[c].iLargura > 0)
            wwDBGrid1->setColumnWidth(c, wwDBGrid1->fontMetrics().averageCharWidth() * (colunas[c].iLargura + 2));
}

void TFrmCtrNFSe::Filtra()
{
    const int atual = CodRpsAtual();
    if (!Ctr.Filtra(Periodo->Inicio(), Periodo->Fim(), EdtNumOS->text(), EdtDest->text()))
        return;
    const QSignalBlocker b(wwDBGrid1);
    // The rows made at once and painted once: a row inserted at a time costs the whole list each.
    wwDBGrid1->setUpdatesEnabled(false);
    wwDBGrid1->setRowCount(0);
    wwDBGrid1->setRowCount(static_cast<int>(Ctr.Linhas().size()));
    const QString sChave = QString::fromLatin1(m_lista.sChave);
    const QString sFormatoData = s("dd/MM/yyyy");
    int volta = -1;
    // Every row holds the same names: each column's place in a row's map is found once, and each
    // row's values are then taken by walking its map, not by a search per cell.
    QList<int> lugares(m_colunas.size() + 1, -1);
    qsizetype iNomes = 0;
    if (!Ctr.Linhas().isEmpty()) {
        const QVariantMap& p = Ctr.Linhas().first();
        iNomes = p.size();
        for (int c = 0; c <= m_colunas.size(); ++c) {
            const auto it = p.constFind(c < m_colunas.size() ? m_colunas.at(c).sCampo : sChave);
            lugares[c] = it == p.cend() ? -1 : int(std::distance(p.cbegin(), it));
        }
    }
    QList<const QVariant*> valores;
    const QVariant nulo;
    {
        // The cells' changes are not told one by one: the rows' count was, and the view reads
        // every cell when it paints.
        const QSignalBlocker bm(wwDBGrid1->model());
        for (int r = 0; r < Ctr.Linhas().size(); ++r) {
            const QVariantMap& l = Ctr.Linhas().at(r);
            const bool bMesmos = l.size() == iNomes;
            if (bMesmos) {
                valores.resize(l.size());
                qsizetype k = 0;
                for (auto it = l.cbegin(); it != l.cend(); ++it)
                    valores[k++] = &it.value();
            }
            const auto valor = [&](int c, const QString& sCampo) -> const QVariant& {
                if (!bMesmos) {
                    const auto it = l.constFind(sCampo);
                    return it == l.cend() ? nulo : it.value();
                }
                return lugares[c] < 0 ? nulo : *valores[lugares[c]];
            };
            for (int c = 0; c < m_colunas.size(); ++c) {
                const TColunaGradeNFSe& col = m_colunas.at(c);
                const QVariant& v = valor(c, col.sCampo);
                QString t;
                // Amounts as the system shows money.
                if (col.iDecimais >= 0 && !v.isNull())
                    t = TCentavos::DeColuna(v).Texto();
                else
                    t = v.typeId() == QMetaType::QDate ? v.toDate().toString(sFormatoData) : v.toString().trimmed();
                auto* item = new QTableWidgetItem(t);
                if (col.iDecimais >= 0)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                wwDBGrid1->setItem(r, c, item);
            }
            if (valor(int(m_colunas.size()), sChave).toInt() == atual)
                volta = r;
        }
    }
    wwDBGrid1->setUpdatesEnabled(true);
    wwDBGrid1->viewport()->update();
    // The list stays on the row it was on.
    if (wwDBGrid1->rowCount() > 0)
        wwDBGrid1->setCurrentCell(volta >= 0 ? volta : 0, 0);
    mostraDetalhes();
}

int TFrmCtrNFSe::CodRpsAtual() const
{
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || r >= Ctr.Linhas().size())
        return -1;
    return Ctr.Linhas().at(r).value(QString::fromLatin1(m_lista.sChave)).toInt();
}

void TFrmCtrNFSe::AlteraStatusNFE(const QString& sSitu)
{
    if (Ctr.AlteraStatusNFE(CodRpsAtual(), sSitu))
        Filtra();
}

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
    const QVariantMap d = Ctr.Detalhes(Ctr.Linhas().at(r).value(s("CM_COD_OS")).toInt());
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
    QTimer::singleShot(0, this, [this] { Age([this] {
                           Abre();
                           return false;
                       }); });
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

void TFrmCtrNFSe::CriaBarra(const std::function<void()>& configura, const std::function<bool(int)>& imprime,
                            const std::function<bool(int)>& consulta, const std::function<bool(int)>& cancela)
{
    BtnConfig = CriaBotao(this, "BtnConfig", s("Configurações"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnConsultar = CriaBotao(this, "BtnConsultar", s("Consultar situação"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar NFS-e"));
    BtnEmail = CriaBotao(this, "BtnEmail", s("Enviar por e-mail"));
    for (QPushButton* b : {BtnConfig, BtnImprimir, BtnConsultar, BtnCancelar, BtnEmail})
        PainelBotoes->addWidget(b);
    PainelBotoes->addStretch(1);
    connect(BtnConfig, &QPushButton::clicked, this, [this, configura] {
        Age([&] {
            configura();
            return false;
        });
    });
    const std::pair<QPushButton*, std::function<bool(int)>> acoes[] = {{BtnImprimir, imprime}, {BtnConsultar, consulta},
                                                                        {BtnCancelar, cancela}};
    for (const auto& acao : acoes) {
        const std::function<bool(int)> faz = acao.second;
        connect(acao.first, &QPushButton::clicked, this, [this, faz] { Age([&] { return faz(CodRpsAtual()); }); });
    }
    connect(BtnEmail, &QPushButton::released, this, [this] { PopEmail->popup(QCursor::pos()); });
}
