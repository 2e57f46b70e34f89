#include "fiscal/nfse/FrmCtrNFSESP.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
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
    auto* botoes = new QHBoxLayout;
    BtnConsultar = CriaBotao(this, "BtnConsultar", s("Consultar situação"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar NFS-e"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnConfig = CriaBotao(this, "BtnConfig", s("Configurações"));
    for (QPushButton* b : {BtnConsultar, BtnCancelar, BtnImprimir, BtnConfig})
        botoes->addWidget(b);
    botoes->addStretch(1);
    lay->addLayout(botoes);
    LigaEnter(EdtNumOS, [this] { Filtra(); });
    LigaEnter(EdtDest, [this] { Filtra(); });
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrNFSESP::Filtra);
    const auto age = [this](bool (TCtrNFSeSP::*f)(int)) {
        try {
            (Ctr.get()->*f)(CodRpsAtual());
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
        Filtra();
    };
    connect(BtnConsultar, &QPushButton::clicked, this, [age] { age(&TCtrNFSeSP::Consulta); });
    connect(BtnCancelar, &QPushButton::clicked, this, [age] { age(&TCtrNFSeSP::Cancela); });
    connect(BtnImprimir, &QPushButton::clicked, this, [age] { age(&TCtrNFSeSP::Imprime); });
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
}

int TFrmCtrNFSESP::CodRpsAtual() const
{
    const int r = wwDBGrid1->currentRow();
    return r < 0 || !wwDBGrid1->item(r, 0) ? -1 : wwDBGrid1->item(r, 0)->data(Qt::UserRole).toInt();
}
