#include "fiscal/nfse/FrmCtrNFSESP.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/Manual.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrNFSESP);

namespace {
const char* const kColunas[] = {"CM_NUM_OS", "CM_SER_IE", "CM_NUM_RPS", "CM_DAT_EMI", "CM_RAZ_SOC", "CM_VAL_SV", "CM_NUM_NFE",
                                "CM_COD_VRF", "Situacao"};
} // namespace

TFrmCtrNFSESP::TFrmCtrNFSESP(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : QDialog(pai), m_p(principal), m_janelas(std::make_unique<TJanelasNFSeZvTela>(this))
{
    setObjectName(s("FrmCtrNFSESP"));
    setWindowTitle(s("CONTROLE DE NFS-e PAULISTANA"));
    Ctr = std::make_unique<TCtrNFSeSP>(m_p, janelas ? *janelas : *m_janelas);
    Ctr->PedeTexto = [this](const QString& sTitulo, const QString& sPrompt, QString& sTexto) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, sTitulo, sPrompt, QLineEdit::Normal, QString(), &ok);
        if (ok)
            sTexto = t;
        return ok;
    };
    Ctr->AbreConfiguracao = [this] { return Janelas::AbreModal(s("TFrmConfigNFSESP"), m_p, this); };
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Periodo = new TGrupoPeriodo(m_p, this, false);
    Periodo->Inicia();
    topo->addWidget(Periodo);
    EdtNumOS = cria<QLineEdit>(this, "EdtNumOS");
    EdtDest = cria<QLineEdit>(this, "EdtDest");
    topo->addWidget(new QLabel(s("Nº OS:"), this));
    topo->addWidget(EdtNumOS);
    topo->addWidget(new QLabel(s("Destinatário:"), this));
    topo->addWidget(EdtDest, 1);
    lay->addLayout(topo);
    wwDBGrid1 = CriaGradeLeitura(this, "wwDBGrid1",
                                 {s("OS"), s("Série"), s("RPS"), s("Emissão"), s("Destinatário"), s("Valor"), s("NFS-e"),
                                  s("Cód. Verificação"), s("Situação")});
    lay->addWidget(wwDBGrid1, 1);
    wwDBGrid2 = CriaGradeLeitura(this, "wwDBGrid2", {s("OS Nº"), s("Cliente"), s("Entrada"), s("Saída"), s("Veículo"), s("Placa")});
    wwDBGrid2->setMaximumHeight(70);
    lay->addWidget(wwDBGrid2);
    auto* botoes = new QHBoxLayout;
    BtnConfig = CriaBotao(this, "BtnConfig", s("Configurações"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnConsultar = CriaBotao(this, "BtnConsultar", s("Consultar Situação"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar"));
    BtnEmail = CriaBotao(this, "BtnEmail", s("Enviar por e-mail"));
    btnVideoAula = CriaBotao(this, "btnVideoAula", s("?"));
    btnVideoAula->setToolTip(s("Instruções"));
    for (QPushButton* b : {BtnConfig, BtnImprimir, BtnConsultar, BtnCancelar, BtnEmail})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnVideoAula);
    lay->addLayout(botoes);
    LigaEnter(EdtNumOS, [this] { Filtra(); });
    LigaEnter(EdtDest, [this] { Filtra(); });
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrNFSESP::Filtra);
    connect(wwDBGrid1, &QTableWidget::currentCellChanged, this, [this] { mostraDetalhes(); });
    // Each action ends with the list read again, so the row shows what the action left.
    const auto age = [this](const std::function<void(int)>& f) {
        try {
            f(CodRpsAtual());
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
        Filtra();
    };
    Popimprimir = new QMenu(this);
    Popimprimir->setObjectName(s("Popimprimir"));
    Popimprimir->addAction(s("No sistema"), this, [this, age] { age([this](int c) { Ctr->Imprime(c, false); }); });
    Popimprimir->addAction(s("No navegador"), this, [this, age] { age([this](int c) { Ctr->Imprime(c, true); }); });
    PopEmail = new QMenu(this);
    PopEmail->setObjectName(s("PopEmail"));
    for (const bool bEmpresa : {true, false})
        PopEmail->addAction(bEmpresa ? s("Para e-mail cadastro da empresa") : s("Para outro e-mail (informar manualmente)"), this,
                            [this, age, bEmpresa] {
                                const QString sPara = Ctr->EnderecoEmail(bEmpresa);
                                if (!sPara.isEmpty())
                                    age([this, sPara](int c) { Ctr->EnviaEmail(c, sPara); });
                            });
    popManual = new QMenu(this);
    popManual->setObjectName(s("popManual"));
    popManual->addMenu(s("Manual passo-a-passo"))->addAction(s("Configurar NFS-E para o município de São Paulo"), this, [this] {
        if (!m_janelas->AbreNavegador(Manual::Pagina(181)))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
    });
    popManual->addAction(s("Guia de referência"), this, [this] {
        if (!m_janelas->AbreNavegador(Instalacao::PaginaDoSite(s("/video-aula/NF-e/nfse-emissao.asp"))))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
    });
    btnVideoAula->setMenu(popManual);
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Popimprimir->popup(QCursor::pos()); });
    connect(BtnEmail, &QPushButton::clicked, this, [this] { PopEmail->popup(QCursor::pos()); });
    connect(BtnConsultar, &QPushButton::clicked, this, [this, age] { age([this](int c) { Ctr->Consulta(c); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this, age] { age([this](int c) { Ctr->Cancela(c); }); });
    connect(BtnConfig, &QPushButton::clicked, this, [this] { Janelas::AbreModal(s("TFrmConfigNFSESP"), m_p, this); });
    resize(980, 560);
}

TFrmCtrNFSESP::~TFrmCtrNFSESP() = default;

void TFrmCtrNFSESP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    Filtra();
    // The checks run once the window is up, as the other lists do; a stop closes it.
    QTimer::singleShot(0, this, [this] {
        if (!Ctr->Abertura())
            reject();
        else
            Filtra();
    });
}

void TFrmCtrNFSESP::Filtra()
{
    try {
        if (!Ctr->Filtra(Periodo->Inicio(), Periodo->Fim(), EdtNumOS->text(), EdtDest->text()))
            return;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    const QList<QVariantMap>& l = Ctr->Linhas();
    wwDBGrid1->setRowCount(static_cast<int>(l.size()));
    for (int r = 0; r < l.size(); ++r) {
        for (int c = 0; c < int(std::size(kColunas)); ++c) {
            const QVariant v = l.at(r).value(QLatin1String(kColunas[c]));
            QString t = v.toString().trimmed();
            if (QLatin1String(kColunas[c]) == QLatin1String("CM_DAT_EMI"))
                t = v.toDate().toString(s("dd/MM/yyyy"));
            else if (QLatin1String(kColunas[c]) == QLatin1String("CM_VAL_SV"))
                t = Texto::FormatFloat(s("#,##0.00"), v.toDouble());
            auto* it = new QTableWidgetItem(t);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c == 0)
                it->setData(Qt::UserRole, l.at(r).value(s("CM_COD_RPS_NFSE")));
            wwDBGrid1->setItem(r, c, it);
        }
    }
    if (wwDBGrid1->rowCount() > 0 && wwDBGrid1->currentRow() < 0)
        wwDBGrid1->setCurrentCell(0, 0);
    mostraDetalhes();
}

int TFrmCtrNFSESP::CodRpsAtual() const
{
    const int r = wwDBGrid1->currentRow();
    return r < 0 || !wwDBGrid1->item(r, 0) ? -1 : wwDBGrid1->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFrmCtrNFSESP::mostraDetalhes()
{
    wwDBGrid2->setRowCount(0);
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || r >= Ctr->Linhas().size())
        return;
    const QVariantMap d = Ctr->Detalhes(Ctr->Linhas().at(r).value(s("CM_COD_OS")).toInt());
    if (d.isEmpty())
        return;
    wwDBGrid2->setRowCount(1);
    const char* const campos[] = {"NUMERO", "CLIENTE", "ENTRADA", "SAIDA", "VEICULO", "PLACA"};
    for (int c = 0; c < 6; ++c) {
        const QVariant v = d.value(s(campos[c]));
        auto* it = new QTableWidgetItem(v.typeId() == QMetaType::QDate ? v.toDate().toString(s("dd/MM/yyyy")) : v.toString());
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        wwDBGrid2->setItem(0, c, it);
    }
}
