#include "fiscal/nfse/FrmCtrNFSESP.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/Manual.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"

#include <QHash>
#include <QMenu>
#include <QToolButton>

#include <memory>

REGISTRA_JANELA(TFrmCtrNFSESP);

TFrmCtrNFSESP::TFrmCtrNFSESP(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmCtrNFSe(principal, kListaNFSeSP, pai), m_janelas(std::make_unique<TJanelasNFSeZvTela>(this))
{
    setObjectName(s("FrmCtrNFSESP"));
    setWindowTitle(s("CONTROLE DE NFS-e PAULISTANA"));
    m_abertura.bFechaSeParar = true;
    Familia = std::make_unique<TCtrNFSeSP>(m_p, janelas ? *janelas : *m_janelas);

    // The order's number as shown, each order read once.
    QList<TColunaGradeNFSe> colunas = wwDBGrid1->Modelo()->Colunas();
    auto numeros = std::make_shared<QHash<int, QString>>();
    colunas[0].Texto = [this, numeros](const QVariant& v) {
        const int os = v.toInt();
        auto it = numeros->constFind(os);
        if (it == numeros->cend())
            it = numeros->insert(os, OrdemRpsZv::Le(m_p, os).sNumero);
        return it.value();
    };
    aplicaColunas(colunas);

    // Each action ends with the list read again, so the row shows what the action left.
    Popimprimir = new QMenu(this);
    Popimprimir->setObjectName(s("Popimprimir"));
    for (const bool bNavegador : {false, true})
        Popimprimir->addAction(bNavegador ? s("No navegador") : s("No sistema"), this, [this, bNavegador] {
            Age([this, bNavegador] {
                Familia->Imprime(CodRpsAtual(), bNavegador);
                return true;
            });
        });
    CriaBotoes({{"BtnConfig", "Configurações", Configuracoes()},
                {"BtnImprimir", "Imprimir", nullptr, Popimprimir},
                {"BtnConsultar", "Consultar Situação",
                 [this](int k) {
                     Familia->Consulta(k);
                     return true;
                 }},
                {"BtnCancelar", "Cancelar",
                 [this](int k) {
                     Familia->Cancela(k);
                     return true;
                 }},
                {"BtnEmail", "Enviar por e-mail", nullptr, PopEmail}});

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
    btnVideoAula->setPopupMode(QToolButton::InstantPopup);
    resize(980, 560);
}

TFrmCtrNFSESP::~TFrmCtrNFSESP() = default;

void TFrmCtrNFSESP::MandaPorEmail(const QString& sPara)
{
    Age([this, &sPara] {
        Familia->EnviaEmail(CodRpsAtual(), sPara);
        return true;
    });
}
