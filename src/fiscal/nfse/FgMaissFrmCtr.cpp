#include "fiscal/nfse/FgMaissFrmCtr.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/FgMaissNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/OrdemRpsZv.h"
#include "reports/DadosRelatorio.h"
#include "ui/GrupoPeriodo.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrNFSeFGMAISS);

namespace {

const TListaNFSe kListaFgMaiss = {"TAB_RPS_FGMAISS", "CM_COD_RPS_FGMAISS", "CM_RAZ_SOC", "CM_DAT_EMI DESC", "TAB_CFG_NFSE_FGMAISS",
                                  "TFrmConfigFGMAISS", "ALTEROU STATUS NFSE ZV PARA:"};

const QString kSelectFgMaiss = QStringLiteral("SELECT A.*, B.CM_RAZ_SOC FROM TAB_RPS_FGMAISS A JOIN TAB_CAD_CLI B ON B.CM_COD_CLI = A.CM_COD_CLI ");

const char* const kColunasFgMaiss[][2] = {{"CM_COD_OS", "Det."},       {"CM_DAT_EMI", "Emissão"},         {"CM_RAZ_SOC", "Destinatário"},
                                          {"CM_NUM_RPS", "Nº RPS"},      {"CM_VAL_SV", "Total Serviços"}, {"CM_HOMOLOGACAO", "Produção"},
                                          {"CM_STA_TUS", "Situação"}};

} // namespace

TCtrNFSeFGMAISS::TCtrNFSeFGMAISS(TDMPrincipal& principal, QWidget* pai, IMensagens* mensagens)
    : Ctr(principal, kListaFgMaiss, pai), m_p(principal), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
    PedeMotivo = [pai](const QString& sTitulo, const QString& sPrompt, QString& sTexto) {
        bool ok = false;
        const QString t = QInputDialog::getText(pai, sTitulo, sPrompt, QLineEdit::Normal, QString(), &ok);
        if (ok)
            sTexto = t;
        return ok;
    };
}

TCtrNFSeFGMAISS::~TCtrNFSeFGMAISS() = default;

void TCtrNFSeFGMAISS::CriaModulo()
{
    if (!m_modulo)
        m_modulo = std::make_unique<TFrmModuloFgMaisHomolog>(m_p, &m_msg);
}

void TCtrNFSeFGMAISS::LiberaModulo() { m_modulo.reset(); }

bool TCtrNFSeFGMAISS::Filtra(const QDate& dIni, const QDate& dFim, const QString& sNumOS, const QString& sNome)
{
    QSqlQuery q;
    if (!sNumOS.trimmed().isEmpty()) {
        bool ok = false;
        const int iNum = sNumOS.trimmed().toInt(&ok);
        if (!ok) {
            msg().Aviso(s("Apenas números para pesquisar por OS."), kAviso);
            return false;
        }
        const int os = OrdemRpsZv::CodigoDoNumero(m_p, iNum);
        if (os < 0) {
            msg().Aviso(s("Esse número de OS não foi localizado."), kAviso);
            return false;
        }
        q = Sql::Consulta(m_p.DBAUTO(), kSelectFgMaiss + s("WHERE A.CM_COD_OS = ?"), {os});
    } else {
        QString sql = kSelectFgMaiss + s("WHERE A.CM_DAT_EMI BETWEEN ? AND ?");
        QVariantList v = {dIni, dFim};
        if (!sNome.trimmed().isEmpty()) {
            sql += s(" AND B.CM_RAZ_SOC LIKE ?");
            v << s("%") + sNome.trimmed().toUpper() + s("%");
        }
        q = Sql::Consulta(m_p.DBAUTO(), sql + s(" ORDER BY A.CM_DAT_EMI DESC, A.CM_COD_RPS_FGMAISS DESC"), v);
    }
    m_linhas = TDadosRelatorio::MapasDaConsulta(q, true);
    return true;
}

QString TCtrNFSeFGMAISS::situacao(int iCodRps)
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_RPS_FGMAISS WHERE CM_COD_RPS_FGMAISS = ?"), {iCodRps}).toString();
}

void TCtrNFSeFGMAISS::Consulta(int iCodRps)
{
    if (iCodRps <= 0)
        return;
    CriaModulo();
    const QString situ = situacao(iCodRps);
    if (TabelasRpsNFSe::kFgMaiss.Eh(situ, TSituacaoRps::Cancelado)) {
        if (msg().Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente?"), kPergunta))
            m_modulo->ConsultaNFSE(iCodRps);
        return;
    }
    bool ok = false;
    TabelasRpsNFSe::kFgMaiss.codigos.Situacao(ok, situ);
    if (!ok)
        return;
    // The module shows the provider's answer, or why there is none.
    m_modulo->ConsultaNFSE(iCodRps);
}

void TCtrNFSeFGMAISS::Imprime(int iCodRps)
{
    if (!TabelasRpsNFSe::kFgMaiss.Eh(situacao(iCodRps), TSituacaoRps::Emitido)) {
        msg().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    const QString url =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_URL_NFSE FROM TAB_RPS_FGMAISS WHERE CM_COD_RPS_FGMAISS = ?"), {iCodRps}).toString().trimmed();
    if (url.size() <= 2) {
        if (MenuImpressao)
            MenuImpressao();
        return;
    }
    CriaModulo();
    m_modulo->ChamaImpressao(url, !msg().Pergunta(s("Imprimir no sistema(SIM)?\nImprimir no Navegador(NÃO)?"), kPergunta));
}

void TCtrNFSeFGMAISS::Cancela(int iCodRps)
{
    QString sMotivo;
    if (!PedeMotivo || !PedeMotivo(s("Cancelar NFSe"), s("Motivo de Cancelamento"), sMotivo))
        return;
    if (!TabelasRpsNFSe::kFgMaiss.Eh(situacao(iCodRps), TSituacaoRps::Emitido)) {
        msg().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    if (!msg().Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta))
        return;
    CriaModulo();
    m_modulo->CancelaNFSE(iCodRps, sMotivo.trimmed());
}

bool TCtrNFSeFGMAISS::AlteraStatus(int iCodRps, TSituacaoRps situacao)
{
    if (!Ctr.PedeModoAdm())
        return false;
    if (iCodRps <= 0) {
        msg().Aviso(s("Nenhuma nota selecionada na grade para alterar a situação."), kAviso);
        return false;
    }
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (MudancaRpsNFSe::Muda(m_p.DBAUTO(), TabelasRpsNFSe::kFgMaiss, iCodRps, MudancaRpsNFSe::CorrecaoPeloSuporte(TabelasRpsNFSe::kFgMaiss.Codigo(situacao))) != 1)
            return false;
        m_p.RegistraLOGNFE(s("MODO ADM"), s(kListaFgMaiss.sLogStatus) + TabelasRpsNFSe::kFgMaiss.Codigo(situacao) + s(" CodPK:") + QString::number(iCodRps));
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg().Aviso(e.Mensagem(), kAviso);
        return false;
    }
    msg().Informacao(s("Status alterado."), kInformacao);
    return true;
}

TFrmCtrNFSeFGMAISS::TFrmCtrNFSeFGMAISS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Lista(principal, this), m_p(principal)
{
    setWindowTitle(s("CONTROLE DE NFS-E"));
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

    wwDBGrid1 = new QTableWidget(0, int(std::size(kColunasFgMaiss)), this);
    wwDBGrid1->setObjectName(s("wwDBGrid1"));
    QStringList titulos;
    for (const auto& c : kColunasFgMaiss)
        titulos << s(c[1]);
    wwDBGrid1->setHorizontalHeaderLabels(titulos);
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

    auto* botoes = new QHBoxLayout;
    BtnConfig = new QPushButton(s("Configurações"), this);
    BtnImprimir = new QPushButton(s("Imprimir"), this);
    BtnConsultar = new QPushButton(s("Consultar situação"), this);
    BtnCancelar = new QPushButton(s("Cancelar NFS-e"), this);
    for (QPushButton* b : {BtnConfig, BtnImprimir, BtnConsultar, BtnCancelar})
        botoes->addWidget(b);
    lay->addLayout(botoes);

    PopConsulta = new QMenu(this);
    PopConsulta->setObjectName(s("PopConsulta"));
    PopConsulta->addAction(s("Consultar RPS"), this, [this] {
        Lista.Consulta(CodRpsAtual());
        Filtra();
    });
    BtnConsultar->setMenu(PopConsulta);
    PopImpPdf = new QMenu(this);
    PopImpPdf->setObjectName(s("PopImpPdf"));
    PopImpPdf->addAction(s("Imprimir"));
    PopImpPdf->addAction(s("Salvar em PDF."));
    Lista.MenuImpressao = [this] { PopImpPdf->popup(QCursor::pos()); };

    auto* adm = new QMenu(s("Modo administrativo"), this);
    auto* alt = adm->addMenu(s("Alterar situação"));
    for (const auto& [texto, situacao] :
         {std::pair{"Preparado", TSituacaoRps::Preparado}, {"Enviado", TSituacaoRps::Enviado},
          {"Emitido", TSituacaoRps::Emitido}, {"Cancelado", TSituacaoRps::Cancelado}})
        alt->addAction(s(texto), this, [this, situacao = situacao] {
            if (Lista.AlteraStatus(CodRpsAtual(), situacao))
                Filtra();
        });
    wwDBGrid1->addAction(adm->menuAction());

    popManual = new QMenu(this);
    popManual->setObjectName(s("popManual"));
    auto* manual = popManual->addMenu(s("Manual passo-a-passo"));
    for (const auto& [texto, caminho] : {std::pair{"Cancelar NFS-e", "/manual/passo-a-passo.asp?tema=nfse-cancelar"},
                                         {"Configurar NFS-e", "/manual/passo-a-passo.asp?tema=nfse-configurar"}})
        manual->addAction(s(texto), this, [this, c = s(caminho)] {
            const QUrl u = Instalacao::PaginaDoSite(c);
            if (!u.isValid() || u.isEmpty() || !QDesktopServices::openUrl(u))
                m_p.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
        });
    connect(btnVideoAula, &QToolButton::clicked, this, [this] { popManual->popup(QCursor::pos()); });

    connect(BtnConfig, &QPushButton::clicked, this, [this] {
        Janelas::AbreModal(s("TFrmConfigFGMAISS"), m_p, this);
        Filtra();
    });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Lista.Imprime(CodRpsAtual()); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        Lista.Cancela(CodRpsAtual());
        Filtra();
    });
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrNFSeFGMAISS::Filtra);
    Periodo->DefineDestinoEnter(wwDBGrid1);
    connect(EdtNumOS, &QLineEdit::returnPressed, this, &TFrmCtrNFSeFGMAISS::Filtra);
    connect(EdtDest, &QLineEdit::returnPressed, this, &TFrmCtrNFSeFGMAISS::Filtra);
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

TFrmCtrNFSeFGMAISS::~TFrmCtrNFSeFGMAISS() = default;

void TFrmCtrNFSeFGMAISS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bAberta)
        return;
    m_bAberta = true;
    Filtra();
    Lista.Ctr.Abertura();
    Lista.CriaModulo();
}

void TFrmCtrNFSeFGMAISS::closeEvent(QCloseEvent* e)
{
    Lista.LiberaModulo();
    QDialog::closeEvent(e);
}

void TFrmCtrNFSeFGMAISS::Filtra()
{
    const int atual = CodRpsAtual();
    if (!Lista.Filtra(Periodo->Inicio(), Periodo->Fim(), EdtNumOS->text(), EdtDest->text()))
        return;
    const QSignalBlocker b(wwDBGrid1);
    wwDBGrid1->setRowCount(0);
    int volta = -1;
    for (const QVariantMap& l : Lista.Linhas()) {
        const int r = wwDBGrid1->rowCount();
        wwDBGrid1->insertRow(r);
        for (int c = 0; c < int(std::size(kColunasFgMaiss)); ++c) {
            const QString col = s(kColunasFgMaiss[c][0]);
            const QVariant v = l.value(col);
            auto* item = new QTableWidgetItem;
            if (col == QLatin1String("CM_HOMOLOGACAO")) {
                // Ticked for production.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setCheckState(v.toString().trimmed() == QLatin1String("N") ? Qt::Checked : Qt::Unchecked);
            } else if (col == QLatin1String("CM_VAL_SV"))
                item->setText(TCentavos::DeColuna(v).Texto());
            else
                item->setText(v.typeId() == QMetaType::QDate ? v.toDate().toString(s("dd/MM/yyyy")) : v.toString().trimmed());
            wwDBGrid1->setItem(r, c, item);
        }
        if (l.value(s("CM_COD_RPS_FGMAISS")).toInt() == atual)
            volta = r;
    }
    if (wwDBGrid1->rowCount() > 0)
        wwDBGrid1->setCurrentCell(volta >= 0 ? volta : 0, 0);
    mostraDetalhes();
}

int TFrmCtrNFSeFGMAISS::CodRpsAtual() const
{
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || r >= Lista.Linhas().size())
        return -1;
    return Lista.Linhas().at(r).value(s("CM_COD_RPS_FGMAISS")).toInt();
}

void TFrmCtrNFSeFGMAISS::mostraDetalhes()
{
    wwDBGrid2->setRowCount(0);
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || r >= Lista.Linhas().size())
        return;
    const QVariantMap d = Lista.Ctr.Detalhes(Lista.Linhas().at(r).value(s("CM_COD_OS")).toInt());
    if (d.isEmpty())
        return;
    wwDBGrid2->insertRow(0);
    const char* const campos[] = {"NUMERO", "CLIENTE", "ENTRADA", "SAIDA", "VEICULO", "PLACA"};
    for (int c = 0; c < 6; ++c) {
        const QVariant v = d.value(s(campos[c]));
        wwDBGrid2->setItem(0, c, new QTableWidgetItem(v.typeId() == QMetaType::QDate ? v.toDate().toString(s("dd/MM/yyyy")) : v.toString()));
    }
}
