#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Mensagens.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/comum/ConfigNFe.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "dfe/nfe/ExecucaoNFe.h"
#include "dfe/nfe/NFeWebService.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"

#include <QApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>
#include <QUrl>

namespace {

// The sample's tax number: a fixed CNPJ of valid form, also the signature's reference.
const QByteArray kCnpjModuloNFEStatus = "11222333000181";

// The certificate's password (or token PIN): the loaded one, else the settings row's, for a
// caller that checks the certificate without loading the module.
QByteArray senhaModuloNFEStatus(const TFrmNovoModuloNFE& m)
{
    if (!m.Controles.edtSenha.isEmpty())
        return m.Controles.edtSenha.toUtf8();
    return CarregaConfigNFe(m.Principal().DBAUTO()).sSenhaCert.toUtf8();
}

// Every certificate of the store: the folder's files, then the tokens'.
QList<TLinhaCertificado> armazemModuloNFEStatus(const QByteArray& senha)
{
    QList<TLinhaCertificado> lista = CertificadosNFe::Lista(senha, true, false);
    if (!CertificadosNFe::ModuloPKCS11().isEmpty())
        lista += CertificadosNFe::Lista(senha, false, true);
    return lista;
}

QByteArray semAcentosModuloNFEStatus(const QByteArray& texto)
{
    static const QString de = QString::fromUtf8("áÁâÂãÃàÀéÉêÊíÍóÓõÕôÔúÚüÜçÇ");
    static const QString para = QStringLiteral("aAaAaAaAeEeEiIoOoOoOuUuUcC");
    QString t = QString::fromUtf8(texto);
    for (int i = 0; i < de.size(); ++i)
        t.replace(de[i], para[i]);
    return t.toUtf8();
}

// The longest wait for the address of the authority's server: a computer without network may
// take half a minute to say that it cannot find it, and the status is asked as a window opens.
constexpr int kEsperaNomeModuloNFEStatus = 8000;

QString semComunicacaoModuloNFEStatus(const QString& sServidor)
{
    return QString::fromUtf8("Não foi possível comunicar com a SEFAZ para consultar o status do serviço")
           + (sServidor.isEmpty() ? QString() : QStringLiteral(" (") + sServidor + QLatin1Char(')'))
           + QString::fromUtf8(". Verifique a conexão deste computador com a internet e tente novamente.");
}

// Whether the server's name is found within the wait, the main thread's events running
// meanwhile (the lookup runs on a thread of its own). An address written as numbers needs none.
bool nomeEncontradoModuloNFEStatus(const QString& sServidor, TFrmMsgNFE& progresso)
{
    if (sServidor.isEmpty() || !QHostAddress(sServidor).isNull())
        return true;
    QEventLoop laco;
    bool bAchou = false, bRespondeu = false;
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &laco, &QEventLoop::quit);
    QObject contexto;
    const int id = QHostInfo::lookupHost(sServidor, &contexto, [&](const QHostInfo& info) {
        bAchou = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
        bRespondeu = true;
        laco.quit();
    });
    progresso.show();
    prazo.start(kEsperaNomeModuloNFEStatus);
    if (!bRespondeu)
        laco.exec();
    progresso.close();
    if (!bRespondeu)
        QHostInfo::abortHostLookup(id);
    return bAchou;
}

} // namespace

void TFrmNovoModuloNFE::StatusSefaz()
{
    MemoEnvio.clear();
    MemoRetorno.clear();
    TNFeStatusServico& st = m_nfe->WebServices().StatusServico();
    // The server's name first, within a bounded wait: a computer without network is told so in
    // a few seconds, not after the system's own long wait.
    double versao = 0;
    QString sUrl;
    m_nfe->LerServicoDeParams(TLayOut::LayNfeStatusServico, versao, sUrl);
    const QString sServidor = QUrl(sUrl).host();
    {
        TFrmMsgNFE progresso;
        progresso.SetMensagem(QStringLiteral("Verificando Status SEFAZ"));
        if (!nomeEncontradoModuloNFEStatus(sServidor, progresso))
            throw EZvNFeException(semComunicacaoModuloNFEStatus(sServidor));
    }
    try {
        ExecutaNFeOuFalha(*m_nfe, QStringLiteral("Verificando Status SEFAZ"),
                          [](TZvNFe& nfe) { return nfe.WebServices().StatusServico().Executar(); });
    } catch (const EZvDFeException&) {
        // No answer at all (no connection, refused, cut): the authority was not reached, said in
        // the user's words; an answer the engine refused keeps the engine's message.
        if (m_nfe->SSL().GetHTTPResultCode() == 0)
            throw EZvNFeException(semComunicacaoModuloNFEStatus(sServidor));
        throw;
    }
    MemoResp = QString::fromUtf8(st.RetWS);
    memoRespWS = QString::fromUtf8(st.RetornoWS);
    LoadXML(MemoResp);

    TFrmMsgRetornoNFE janela;
    janela.CarregaEnvio(QString::fromUtf8(st.EnvelopeSoap));
    janela.CarregaRetorno(MemoResp);
    janela.SetTitulo(QString::fromUtf8("STATUS DO SERVIÇO"));
    // The status is shown, not judged: a service out of operation reads the same way.
    janela.CriaPainel(zvConversao::TipoAmbienteToStr(st.tpAmb).trimmed() != QLatin1String("1")
                          ? QString::fromUtf8("Ambiente: HOMOLOGAÇÃO")
                          : QString::fromUtf8("Ambiente: PRODUÇÃO"));
    janela.CriaPainel(QString::fromUtf8("Versão aplicativo: ") + st.verAplic);
    janela.CriaPainel(QString::fromUtf8("Código do status: ") + QString::number(st.cStat));
    janela.CriaPainel(QStringLiteral("Motivo: ") + st.xMotivo);
    janela.CriaPainel(QStringLiteral("UF de origem: ") + RetornaUF(QString::number(st.cUF)));
    janela.CriaPainel(QStringLiteral("Tempo de espera: ") + QString::number(st.TMed));
    janela.CriaPainel(QString::fromUtf8("Observação: ") + st.xObs);
    MostraRetorno(janela);
}

bool TFrmNovoModuloNFE::SelecionaCertificado()
{
    // Left set when the store cannot be read: the caller tells that the crypto is unusable.
    m_principal.bClasseNaoRegistrada = true;
    bCertificadoSel = false;
    const QString serie = sCertSerie.trimmed();
    for (const TLinhaCertificado& l : armazemModuloNFEStatus(senhaModuloNFEStatus(*this))) {
        if (l.NumSerie.trimmed() != serie)
            continue;
        Controles.edtNumSerie = l.NumSerie;
        sCertVenc = l.Vencimento;
        sCertEmissao = l.Emissao;
        sCertThumb = l.thumb;
        sCertDescr = l.Nome;
        bCertificadoSel = true;
    }
    m_principal.bClasseNaoRegistrada = false;
    return bCertificadoSel;
}

QByteArray TFrmNovoModuloNFE::EventoTesteAssinatura()
{
    return "<evento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<infEvento Id=\"" + kCnpjModuloNFEStatus + "\">"
           "<cOrgao>35</cOrgao>"
           "<tpAmb>2</tpAmb>"
           "<CNPJ>" + kCnpjModuloNFEStatus + "</CNPJ>"
           "<chNFe>123456</chNFe>"
           "<dhEvento>09-10-2014T12:00:00</dhEvento>"
           "<tpEvento>110110</tpEvento>"
           "<nSeqEvento>1</nSeqEvento>"
           "<verEvento>1.00</verEvento>"
           "<detEvento versao=\"1.00\">"
           "<descEvento>Carta de Correcao</descEvento>"
           "<xCorrecao>TesteAssinatura</xCorrecao>"
           "<xCondUso>"
           "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
           "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documen"
           "to fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do "
           "imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da ope"
           "racao ou da prestacao; II - a correcao de dados cadastrais que implique mudanca do remetente ou do "
           "destinatario; III - a data de emissao ou de saida."
           "</xCondUso>"
           "</detEvento>"
           "</infEvento>";
}

bool TFrmNovoModuloNFE::TesteAssinatura()
{
    XMLAssinadoTeste.clear();
    sErroAssinatura.clear();
    TFrmMsgNFE progresso;
    progresso.SetMensagem(QStringLiteral("Teste de assinatura"));
    progresso.show();
    progresso.repaint();
    bool bOk = false;
    try {
        const QByteArray evento = semAcentosModuloNFEStatus(EventoTesteAssinatura());
        const QByteArray senha = senhaModuloNFEStatus(*this);
        QString achado;
        for (const TLinhaCertificado& l : armazemModuloNFEStatus(senha))
            if (l.NumSerie.trimmed().toUpper() == sCertSerie.trimmed().toUpper()) {
                achado = l.NumSerie;
                break;
            }
        if (achado.isEmpty())
            throw EZvDFeException(QString::fromUtf8("Certificado \"%1\" não encontrado!").arg(sCertSerie.trimmed()));
        TDFeSSL ssl;
        CertificadosNFe::PreparaArmazem(ssl, senha);
        ssl.SetNumeroSerie(achado);
        const QByteArray assinado = ssl.Assinar(evento + "</evento>", QStringLiteral("evento"), QStringLiteral("infEvento"));
        QString erro;
        if (!ssl.VerificarAssinatura(assinado, erro, QStringLiteral("infEvento")))
            throw EZvDFeException(erro);
        XMLAssinadoTeste = assinado;
        bOk = true;
    } catch (const EZvDFeException& e) {
        sErroAssinatura = e.Mensagem();
    } catch (const std::exception& e) {
        sErroAssinatura = QString::fromUtf8(e.what());
    }
    progresso.close();
    return bOk;
}
