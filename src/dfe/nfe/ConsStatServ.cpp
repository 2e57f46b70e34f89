#include "dfe/nfe/ConsStatServ.h"

#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/nfe/MensagemLeitura.h"

#include <QDateTime>

bool TConsStatServ::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(RaizMensagemNFe("consStatServ", Versao));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("FP03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   zvConversao::TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("FP04"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                   QStringLiteral("Código do UF (Unidade da Federação)"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("FP05"), QStringLiteral("xServ"), 6, 6, 1,
                   QStringLiteral("STATUS"), QStringLiteral("Descrição do serviço"));
    Gerador.wGrupo(QStringLiteral("/consStatServ"));
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TConsStatServ::ObterNomeArquivo() const
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate d = agora.date();
    const QTime t = agora.time();
    return zvAuxiliar::IntComZeros(d.year(), 4) + zvAuxiliar::IntComZeros(d.month(), 2) +
           zvAuxiliar::IntComZeros(d.day(), 2) + zvAuxiliar::IntComZeros(t.hour(), 2) +
           zvAuxiliar::IntComZeros(t.minute(), 2) + zvAuxiliar::IntComZeros(t.second(), 2) +
           QStringLiteral("-ped-sta.xml");
}

bool TRetConsStatServ::LerXml()
{
    try {
        if (!MensagemNFeLegivel(Leitor.Arquivo) || Leitor.rExtrai(1, QStringLiteral("retConsStatServ")).isEmpty())
            return false;
        const TCampoMensagemNFe c{Leitor};
        versao = c.atributo("versao");
        tpAmb = c.tpAmb();
        verAplic = c.str("verAplic");
        cStat = c.inteiro("cStat");
        xMotivo = c.str("xMotivo");
        cUF = c.inteiro("cUF");
        dhRecbto = c.datHor("dhRecbto");
        tMed = c.inteiro("tMed");
        dhRetorno = c.datHor("dhRetorno");
        xObs = c.str("xObs");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
