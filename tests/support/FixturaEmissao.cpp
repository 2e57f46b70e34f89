#include "support/FixturaEmissao.h"

#include "core/Instalacao.h"
#include "database/Sql.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "dfe/ssl/DFeSSL.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/ProgressoNFe.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

void gravaFixturaEmissao(const QString& arquivo, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error("cannot write " + arquivo.toStdString());
}

} // namespace

namespace FixturaEmissao {

QByteArray Servicos(quint16 porta)
{
    QFile ini(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/dfe/servicos-teste.ini"));
    if (!ini.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing " + ini.fileName().toStdString());
    return ini.readAll().replace("{PORTA}", QByteArray::number(porta));
}

QString SerieCertificado()
{
    // Read once from the certificate itself, as the store reads it.
    static const QString serie = [] {
        QTemporaryDir pasta;
        gravaFixturaEmissao(pasta.filePath(QStringLiteral("empresa.pfx")), PkiFiscal().clienteEmpresaPfx);
        TDFeSSL ssl;
        CertificadosNFe::PreparaArmazem(ssl, PkiFiscal().senha, true, false);
        ssl.PastaCertificados = pasta.path();
        ssl.LerCertificadosStore();
        const TListaCertificados& lista = ssl.GetListaCertificados();
        if (lista.Count() != 1)
            throw std::runtime_error("the company's test certificate was not read");
        return lista[0].NumeroSerie;
    }();
    return serie;
}

void Prepara(TDMPrincipal& dm, quint16 porta)
{
    gravaFixturaEmissao(QDir(CertificadosNFe::PastaCertificados()).filePath(QStringLiteral("empresa.pfx")),
                        PkiFiscal().clienteEmpresaPfx);
    Sql::Consulta(dm.DBAUTO(),
                  // The loopback authority answers in milliseconds: a reply it holds is given up
                  // after two seconds, not the settings' thirty, by every module the windows load.
                  QStringLiteral("UPDATE TAB_NFE_CFG SET CM_NUM_SERIE = ?, CM_SENHA_CERT = ?, CM_TIP_CERT = ?, "
                                 "CM_TEM_RES = 2 WHERE CM_COD_CFG = 1"),
                  {SerieCertificado(), Instalacao::Cifra(QString::fromUtf8(PkiFiscal().senha)), QStringLiteral("A1")});
    Instalacao::GravaConfig(QStringLiteral("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    gravaFixturaEmissao(Instalacao::Arquivo(QStringLiteral("ZvNFeServicos.ini")), Servicos(porta));
    TMensagensRoteiro msg;
    if (PastaSchemas(msg))
        throw std::runtime_error("the shipped schemas could not be put in place");
}

TResultadoEnvioNFe Envia(TFrmNovoModuloNFE& m, const QString& idLote, int iCodCab, TModoEnvioNFe modo)
{
    TProgressoJanelaNFe janela(m);
    return m.EnviaNFE(modo, idLote, iCodCab, janela);
}

} // namespace FixturaEmissao

TEmissaoNFeTeste::TEmissaoNFeTeste()
{
    FixturaNFe::Base(*banco.dm);
    FixturaEmissao::Prepara(*banco.dm, autoridade.Porta());
}

TEmissaoNFeTeste::~TEmissaoNFeTeste() { LiberaModuloNFE(); }

TFrmNovoModuloNFE& TEmissaoNFeTeste::Modulo()
{
    TFrmNovoModuloNFE& m = CriaModuloNFE(*banco.dm, msg);
    m.ExibeRetorno = [this](TFrmMsgRetornoNFE& j) {
        retornos.append({j.Titulo(), j.Paineis(), j.Envio(), j.Retorno()});
    };
    m.CarregarConfiguracoes();
    // The receipt poll asks again at once: a test never sleeps.
    m.ZvNFe1().WebServices().Retorno().Esperar = [](int) {};
    // A reply the loopback authority holds is given up after two seconds, not the settings'
    // thirty: its replies come in milliseconds, and the lost-reply cases wait for nothing else.
    m.ZvNFe1().Configuracoes().WebServices().SetTimeOut(2000);
    m.ZvNFe1().Configuracoes().WebServices().SetTempoResposta(2000);
    return m;
}
