#include "fiscal/nfse/comum/TomadorRpsNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace TomadorRpsNFSe {

bool Pergunta(IMensagens& msg, bool bSeguradora)
{
    return msg.Pergunta(bSeguradora ? s("Essa opção vai alterar o destinatário da NFS-e para uma: SEGURADORA.\rDeseja continuar?")
                                    : s("Essa opção vai alterar o destinatário da NFS-e para um: CLIENTE.\rDeseja continuar?"),
                        kPergunta);
}

bool PodeEditar(TDMPrincipal& p, IMensagens& msg, bool bSeguradora)
{
    if (p.TemAutorizacao(bSeguradora ? kTelaCadSeg : kTelaCadCli))
        return true;
    msg.Aviso(bSeguradora ? s("Usuário logado não tem acesso ao cadastro de seguradora.")
                          : s("Usuário logado não tem acesso ao cadastro de cliente."),
              kAviso);
    return false;
}

QString RecusaDocumento(const QString& sDocumento)
{
    const QString doc = Texto::LimpaString(sDocumento).remove(QLatin1Char(' ')).trimmed();
    if (doc.isEmpty() || (doc.size() == 11 && Texto::Cpf(doc)) || (doc.size() == 14 && Texto::Cnpj(doc)))
        return {};
    return s("Tomador: CPF/CNPJ inválido (%1).").arg(sDocumento.trimmed());
}

TTroca Troca(int iCodRps, bool bSeguradora, int iCli, int iSeg, int iNovo)
{
    TTroca t;
    t.iCodCli = bSeguradora ? -1 : iNovo;
    t.iCodSeg = bSeguradora ? iNovo : -1;
    // The kinds keep the log types they always had, the customer's still saying NFE.
    t.sTipoRegistro = bSeguradora ? s("ALTEROU DEST DA NFSE") : s("ALTEROU DEST DA NFE");
    const QString chave = s("COD:%1 ").arg(iCodRps);
    if (bSeguradora) {
        if (iCli <= 0 && iSeg <= 0)
            t.sRegistro = chave + s("DO EMITENTE PARA SEGURADORA[%1]").arg(iNovo);
        else if (iCli > 0)
            t.sRegistro = chave + s("DO CLIENTE[%1] PARA SEGURADORA[%2]").arg(iCli).arg(iNovo);
    } else {
        if (iCli <= 0 && iSeg <= 0)
            t.sRegistro = chave + s("DO EMITENTE PARA CLIENTE[%1]").arg(iNovo);
        else if (iSeg > 0)
            t.sRegistro = chave + s("DA SEGURADORA[%1] PARA CLIENTE[%2]").arg(iSeg).arg(iNovo);
    }
    return t;
}

void AbreAjuda(IMensagens& msg, const std::function<bool(const QUrl&)>& abre, TAjuda ajuda)
{
    const QString caminho = ajuda == TAjuda::Destinatario ? s("/manual/passo-a-passo.asp?tema=nfse-destinatario")
                            : ajuda == TAjuda::ZerarIss   ? s("/manual/passo-a-passo.asp?tema=nfse-zerar-iss")
                                                          : s("/video-aula/video-aulas.asp?tema=emissao-nfse");
    const QUrl url = Instalacao::PaginaDoSite(caminho);
    if (url.isValid() && !url.isEmpty() && abre && abre(url))
        return;
    msg.Aviso(ajuda == TAjuda::Video ? s("Não foi possível abrir o browser(navegador) para assistir a video aula.")
                                     : s("Não foi possível abrir o manual passo-a-passo."),
              kAviso);
}

TAbaTomador AbaTomador(QTabWidget* abas, const TNomesAbaTomador& nomes)
{
    TAbaTomador a;
    auto* pg = new QWidget(abas);
    auto* lay = new QVBoxLayout(pg);
    auto* alterar = new QGroupBox(s("ALTERAR DESTINATÁRIO PARA"), pg);
    auto* layAlt = new QHBoxLayout(alterar);
    a.BtnCliente = CriaBotao(alterar, nomes.cliente, s("Cliente"));
    a.BtnSeguradora = CriaBotao(alterar, nomes.seguradora, s("Seguradora"));
    layAlt->addWidget(a.BtnCliente);
    layAlt->addWidget(a.BtnSeguradora);
    layAlt->addStretch();
    lay->addWidget(alterar);
    a.GrpCliente = new QGroupBox(s("DADOS DO CLIENTE NA NFS-e"), pg);
    a.GrpCliente->setObjectName(s("GrpCliente"));
    a.GrpSeguradora = new QGroupBox(s("DADOS DA SEGURADORA"), pg);
    a.GrpSeguradora->setObjectName(s("GrpSeguradora"));
    const auto grupo = [](QGroupBox* g, QLabel*& rotulo, const char* nome, QPushButton*& botao, const char* nomeBotao, const QString& texto) {
        rotulo = new QLabel(g);
        rotulo->setObjectName(QLatin1String(nome));
        rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        botao = CriaBotao(g, nomeBotao, texto);
        auto* l = new QVBoxLayout(g);
        l->addWidget(rotulo);
        l->addWidget(botao, 0, Qt::AlignLeft);
    };
    grupo(a.GrpCliente, a.LblTomador, "LblTomador", a.BtnEditaCliente, nomes.editaCliente, s("Alterar dados do Cliente"));
    grupo(a.GrpSeguradora, a.LblSeguradora, "LblSeguradora", a.BtnEditaSeguradora, nomes.editaSeguradora, s("Alterar dados da Seguradora"));
    lay->addWidget(a.GrpCliente);
    lay->addWidget(a.GrpSeguradora);
    lay->addStretch();
    abas->addTab(pg, s("Destinatário"));
    return a;
}

void MostraTomador(const TAbaTomador& a, bool bSeguradora, const QStringList& dados)
{
    a.GrpCliente->setVisible(!bSeguradora);
    a.GrpSeguradora->setVisible(bSeguradora);
    const QString texto = dados.join(QLatin1Char('\n'));
    a.LblTomador->setText(bSeguradora ? QString() : texto);
    a.LblSeguradora->setText(bSeguradora ? texto : QString());
}

QToolButton* BotaoInstrucoes(QWidget* janela, const std::function<void(TAjuda)>& abre)
{
    auto* b = new QToolButton(janela);
    b->setObjectName(s("BtnInstrucoes"));
    b->setText(s("Instruções"));
    b->setToolTip(s("Instruções"));
    b->setPopupMode(QToolButton::InstantPopup);
    auto* ajuda = new QMenu(b);
    ajuda->setObjectName(s("PopInstrucoes"));
    QMenu* manual = ajuda->addMenu(s("Manual passo-a-passo"));
    manual->addAction(s("Alterar destinatário seguradora/cliente "), janela, [abre] { abre(TAjuda::Destinatario); });
    manual->addAction(s("Zerar ISS para emissão da NFS-e"), janela, [abre] { abre(TAjuda::ZerarIss); });
    ajuda->addAction(s("Guia de referência"), janela, [abre] { abre(TAjuda::Video); });
    b->setMenu(ajuda);
    return b;
}

} // namespace TomadorRpsNFSe
