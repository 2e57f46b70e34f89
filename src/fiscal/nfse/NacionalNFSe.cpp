#include "fiscal/nfse/NacionalNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/ClienteNFSeNacional.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfse/comum/ConfigNFSeZv.h"
#include "fiscal/nfse/IbsCbsServicoNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/ModuloNFSeComum.h"
#include "fiscal/nfse/comum/CertificadoNFSe.h"
#include "fiscal/nfse/comum/DestinoNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"

#include <QSqlRecord>

namespace Nac = zvnfs::Nacional;

namespace {

// The national list's code of a service: the six digits typed as the municipal code, else the
// LC 116 item (four digits) and its first detail.
QString codigoTribNacional(const QString& sCodTrib, const QString& sItem)
{
    const QString trib = ZvUtil::OnlyDigits(sCodTrib);
    if (trib.size() == 6)
        return trib;
    const QString item = ZvUtil::OnlyDigits(sItem);
    return item.size() == 4 ? item + QStringLiteral("01") : item;
}

// The ABRASF special regime the settings keep, as the national layout codes it.
int regimeEspecialNacional(const QString& sRegEsp, const QString& sRegTrib)
{
    if (sRegEsp.trimmed() != QLatin1String("1"))
        return 0;
    switch (sRegTrib.trimmed().toInt()) {
    case 1: return 3; // municipal micro-enterprise
    case 2: return 2; // estimate
    case 3: return 6; // society of professionals
    case 4: return 1; // cooperative act
    default: return 0;
    }
}

// The approximate taxes the DPS declares: a ME/EPP of the Simples its Simples percentage (the
// settings' approximate total, which for it is that); the others the approximate total split by
// sphere, the ISSQN's rate the municipal share, no state tax on a service, the rest federal.
void aproximados(Nac::TDps& d, double pTotal, double pIss)
{
    if (d.iOpSimpNac == 3)
        d.pTotTribSN = pTotal;
    if (d.iOpSimpNac != 1)
        return;
    d.pTotTribMun = pIss > 0 ? pIss : 0;
    d.pTotTribEst = 0;
    d.pTotTribFed = pTotal > d.pTotTribMun ? pTotal - d.pTotTribMun : 0;
}

// The taker as the engine's note names it. A customer abroad (state "EX") goes with the tax number
// of its country as typed (what its register keeps as its document) or why it has none, and its
// address abroad with the country's letters, postal code, city and province the register keeps. A
// registration is kept as typed, letters and all: the layout decides whether it may go.
void tomador(Nac::TDps& d, const zvnfs::TDadosTomador& t)
{
    const bool exterior = t.Endereco.UF.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
    const QString doc = Nac::Registro(t.IdentificacaoTomador.CpfCnpj);
    d.bTomador = exterior || !doc.isEmpty();
    if (!d.bTomador)
        return;
    d.toma.bExterior = exterior;
    if (exterior) {
        d.toma.sNif = t.IdentificacaoTomador.NifExterior.isEmpty() ? t.IdentificacaoTomador.CpfCnpj.trimmed()
                                                                   : t.IdentificacaoTomador.NifExterior;
        d.toma.sCodNaoNif = t.IdentificacaoTomador.CodNaoNif;
        d.toma.sCodPais = t.Endereco.CodigoPaisISO;
        d.toma.sCepExt = t.Endereco.CEP.trimmed();
        d.toma.sCidadeExt = t.Endereco.xMunicipio.trimmed();
        d.toma.sEstadoExt = t.Endereco.xEstadoExterior;
    } else
        d.toma.sDoc = doc;
    d.toma.sNome = t.RazaoSocial.trimmed();
    d.toma.sLogradouro = t.Endereco.Endereco.trimmed();
    d.toma.sNumero = t.Endereco.Numero.trimmed();
    d.toma.sComplemento = t.Endereco.Complemento.trimmed();
    d.toma.sBairro = t.Endereco.Bairro.trimmed();
    d.toma.sCodMun = exterior ? QString() : t.Endereco.CodigoMunicipio.trimmed();
    d.toma.sCep = exterior ? QString() : ZvUtil::OnlyDigits(t.Endereco.CEP);
    d.toma.sFone = t.Contato.Telefone;
    d.toma.sEmail = t.Contato.Email.trimmed();
}

} // namespace

TNacionalNFSe::TNacionalNFSe(TDMPrincipal& principal, TFrmModuloNFSe& modulo, IJanelasNFSeZv& janelas, IMensagens& msg)
    : m_p(principal), m_modulo(modulo), m_janelas(janelas), m_msg(msg)
{
}

TNacionalNFSe::~TNacionalNFSe() = default;

QDateTime TNacionalNFSe::horaFiscal(const QDateTime& instante)
{
    return instante.toOffsetFromUtc(zvAuxiliar::SegundosDoFuso(zvAuxiliar::FusoFiscal(RelogioFiscal::UFEmpresa(m_p.DBAUTO()), instante)));
}

QString TNacionalNFSe::LinkConsulta(const QString& sChave) { return QLatin1String(Nac::kConsultaPublica) + sChave; }

TDFeSSL& TNacionalNFSe::ssl()
{
    if (m_ssl)
        return *m_ssl;
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(m_p.DBAUTO());
    TCertificadoNFSe c;
    c.sNumSerie = cfg.sNumSerie.trimmed();
    c.sThumb = cfg.sThumbprint.trimmed();
    c.bA3 = cfg.sTipoCert.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0;
    c.senha = cfg.sSenhaCert.toUtf8();
    auto novo = std::make_unique<TDFeSSL>();
    // The certificate of the engine's settings row, from this computer's store, with its password.
    CertificadoNFSe::Prepara(*novo, c);
    TDFeHttpOpenSSL::Registrar();
    novo->SetSSLHttpLib(httpOpenSSL);
    novo->SetSSLXmlSignLib(xsXmlSec);
    novo->ArquivoCertificadosConfiaveis = Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed();
    novo->TimeOut = std::max(1, Instalacao::Config(QStringLiteral("NFSe/TempoLimite"), 30000).toInt());
    novo->TempoResposta = novo->TimeOut;
    m_ssl = std::move(novo);
    return *m_ssl;
}

QString TNacionalNFSe::base() const { return DestinoNFSe::Base(m_p.DBAUTO()); }

Nac::TDps TNacionalNFSe::Dps(int iCodRps, bool bTomador)
{
    m_p.AbreAut();
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRps);
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(m_p.DBAUTO());
    // The engine's note of the row: the description cleaned, the values and the taker as every
    // family of the engine sends them.
    zvnfs::TNFSe n;
    m_modulo.PreencheNota(n, iCodRps, bTomador);
    const TRegistro& aut = m_p.QryAut;
    Nac::TDps d;
    d.iAmbiente = cfg.bHomologacao ? 2 : 1;
    const QDate dia = rps.value(QStringLiteral("CM_DAT_EMI")).toDate();
    const QTime hora = QTime::fromString(ModuloNFSeComum::TextoCol(rps, "CM_HOR_EMI").trimmed(), QStringLiteral("hh:mm:ss"));
    // The row keeps the station's clock; the DPS goes on the shop's fiscal clock, with its offset,
    // so that a station on another zone neither moves the date nor the competence.
    d.dhEmi = horaFiscal(dia.isValid() ? QDateTime(dia, hora.isValid() ? hora : QTime(0, 0)) : m_p.DataHoraServidor());
    d.dCompet = d.dhEmi.date();
    d.sSerie = ModuloNFSeComum::TextoCol(rps, "CM_SER_IE").trimmed();
    d.iNumero = ModuloNFSeComum::TextoCol(rps, "CM_NUM_RPS").trimmed().toLongLong();
    d.sCodMunEmissor = aut.Texto(QStringLiteral("CM_COD_MUN")).trimmed();
    d.prest.sDoc = Nac::Registro(aut.Texto(QStringLiteral("CM_CNPJ")));
    const int crt = aut.Texto(QStringLiteral("CM_REG_TRI")).trimmed().toInt();
    const bool simples = crt == 1 || crt == 2 || crt == 4 || ModuloNFSeComum::TextoCol(rps, "CM_OPC_SIMPLES") == QLatin1String("1");
    d.iOpSimpNac = crt == 4 ? 2 : simples ? 3 : 1;
    d.iRegEspTrib = regimeEspecialNacional(ModuloNFSeComum::TextoCol(rps, "CM_REG_ESP"), ModuloNFSeComum::TextoCol(rps, "CM_REG_TRIB"));
    // Layout, group and codes as the one resolver gives them: the group by the competence, the
    // layout the one the emitter validates on the day the DPS goes.
    const TDestinoNFSe destino = DestinoNFSe::Para(m_p.DBAUTO(), d.dCompet, simples, RelogioFiscal::Hoje(m_p));
    d.bIbsCbs = destino.bIbsCbs;
    d.sLeiaute = destino.sLeiaute;
    if (d.bIbsCbs) {
        const IbsCbsServicoNFSe::TServicosDps sv =
            IbsCbsServicoNFSe::DaOrdem(m_p.DBAUTO(), ModuloNFSeComum::InteiroCol(rps, "CM_COD_OS"), destino);
        d.ibsCbs = sv.ibsCbs;
        d.sNBS = sv.sNbs;
        m_recusaServicos = sv.sRecusa;
    } else {
        m_recusaServicos.clear();
    }
    const QString munServico = ModuloNFSeComum::TextoCol(rps, "CM_COD_MUN").trimmed();
    d.sCodMunPrestacao = munServico.isEmpty() ? d.sCodMunEmissor : munServico;
    d.sCodTribNac = codigoTribNacional(ModuloNFSeComum::TextoCol(rps, "CM_COD_TRIB"), ModuloNFSeComum::TextoCol(rps, "CM_ITEM_LIST_SV"));
    // Line breaks do not survive the signature: they become blanks.
    d.sDescricao = n.Servico.Discriminacao;
    d.sDescricao.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    d.sDescricao = d.sDescricao.simplified();
    const zvnfs::TValores& v = n.Servico.Valores;
    d.iServCentavos = Dinheiro::Centavos(rps.value(QStringLiteral("CM_VAL_SV")));
    d.iDescIncondCentavos = Dinheiro::Centavos(rps.value(QStringLiteral("CM_VAL_DES_INCOND")));
    d.iDescCondCentavos = Dinheiro::Centavos(rps.value(QStringLiteral("CM_VAL_DES_COND")));
    d.iDeducaoCentavos = Dinheiro::Centavos(rps.value(QStringLiteral("CM_VAL_DEDU")));
    // The federal withholdings the RPS took (on the value paid, by a taker that withholds), in tribFed.
    d.iRetCpCentavos = Dinheiro::Centavos(rps.value(QStringLiteral("CM_VAL_INSS")));
    d.iRetIrrfCentavos = Dinheiro::Centavos(rps.value(QStringLiteral("CM_VAL_IR")));
    d.iRetCsllCentavos = Dinheiro::Centavos(rps.value(QStringLiteral("CM_VAL_CSLL")));
    d.iTpRetIssqn = v.IssRetido == zvnfs::TnfseSituacaoTributaria::stRetencao ? 2 : 1;
    // The Simples' notes take the rate of the shop's band; the others the rate typed on the RPS,
    // unless the parameters of the municipality on the national system give it (the emitter then
    // refuses a rate informed).
    d.pAliq = simples || DestinoNFSe::AliquotaDoMunicipio(m_p.DBAUTO(), d.sCodMunPrestacao) ? 0 : ModuloNFSeComum::NumeroCol(rps, "CM_ALQ_SV");
    aproximados(d, ModuloNFSeComum::NumeroCol(rps, "CM_POR_CNT_TRIB"), ModuloNFSeComum::NumeroCol(rps, "CM_ALQ_SV"));
    d.sChaveSubstituida = ModuloNFSeComum::TextoCol(rps, "CM_CHAVE_SUBST").trimmed();
    d.sCodMotivoSubst = ModuloNFSeComum::TextoCol(rps, "CM_COD_MOT_SUBST").trimmed();
    d.sMotivoSubst = ModuloNFSeComum::TextoCol(rps, "CM_MOT_SUBST").trimmed();
    if (bTomador)
        tomador(d, n.Tomador);
    return d;
}

QByteArray TNacionalNFSe::DpsAssinado(const Nac::TDps& d)
{
    const QString recusa = !m_recusaServicos.isEmpty() ? m_recusaServicos : Nac::Recusa(d);
    if (!recusa.isEmpty())
        throw EZvDFeException(recusa);
    ssl().ValidarCNPJCertificado(d.prest.sDoc);
    return AssinaDps(zvnfs::Nacional::Dps(d));
}

QByteArray TNacionalNFSe::AssinaDps(const QByteArray& dps)
{
    QByteArray assinado = ssl().Assinar(dps, QStringLiteral("DPS"), QStringLiteral("infDPS"));
    if (!assinado.startsWith("<?xml"))
        assinado.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    return assinado;
}

void TNacionalNFSe::mostraErros(const QString& sTitulo, const Nac::TResposta& r, const QString& sSaida)
{
    TRetornoNFSeZv caixa;
    caixa.sTitulo = sTitulo;
    for (const Nac::TErro& e : r.erros)
        caixa.paineis << QStringLiteral("Mensagens de Retorno") << s("Código do Erro: ") + e.sCodigo
                      << QStringLiteral("Mensagem de Erro: ") + e.sDescricao
                      << s("Correção: ") + e.sComplemento;
    if (r.erros.isEmpty())
        caixa.paineis << r.Texto();
    if (!sSaida.isEmpty())
        caixa.paineis << s("Leiaute da DPS") << sSaida;
    m_janelas.Retorno(caixa);
}

bool TNacionalNFSe::registra(int iCodRps, const Nac::TResposta& r, const QString& sTitulo)
{
    const Nac::TNota nota = Nac::LeNota(r.nfseXml);
    const QString chave = !r.sChave.isEmpty() ? r.sChave : nota.sChave;
    if (chave.size() != 50 || nota.sNumero.isEmpty()) {
        m_janelas.Retorno({sTitulo, {s("O emissor nacional não devolveu a NFS-e."), r.Texto()}});
        return false;
    }
    ModuloNFSeComum::GravaEmitida(m_p, iCodRps, nota.sNumero, QString(), r.nfseXml, chave);
    // A substitute issued: the note it replaces is cancelled by that substitution.
    const QString substituida = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_CHAVE_SUBST FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = ?"), {iCodRps})
                                    .toString()
                                    .trimmed();
    if (!substituida.isEmpty()) {
        const int antiga = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_RPS_ZV FROM TAB_RPS_ZV WHERE CM_NUM_PROT = ? "
                                                                       "AND CM_COD_RPS_ZV <> ?"),
                                         {substituida, iCodRps})
                               .toInt();
        if (antiga > 0)
            MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, antiga, TTransicaoRpsNFSe::Cancelamento,
                                          {QStringLiteral("CM_SUBST_POR = ?")}, {chave});
    }
    QStringList linhas{s("Número da NFS-e: ") + nota.sNumero, QStringLiteral("Situação: EMITIDA"), QStringLiteral("Chave de acesso: ") + chave};
    if (!substituida.isEmpty())
        linhas << s("Substitui a NFS-e de chave ") + substituida;
    m_janelas.Retorno({sTitulo, linhas});
    return true;
}

bool TNacionalNFSe::Envia(int iCodRps, bool bTomador)
{
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRps);
    if (rps.isEmpty())
        return false;
    const Nac::TDps d = Dps(iCodRps, bTomador);
    const QString id = Nac::IdDps(d);
    Nac::TClienteNFSeNacional cliente(ssl(), base());
    // A DPS that may be at the emitter is never posted before the emitter says it generated none.
    if (ModuloNFSeComum::TextoCol(rps, "CM_SITU_RPS") == Codigo(TSituacaoRps::Enviado)) {
        const QString r = Consulta(iCodRps);
        if (r == Codigo(TSituacaoRps::Emitido))
            return true;
        if (r != kSemNota)
            return false;
    }
    const QByteArray dps = DpsAssinado(d);
    FamiliasSimplesNFSe::CopiaTeste(id + QStringLiteral("-dps.xml"), dps);
    m_janelas.Progresso(QStringLiteral("ENVIANDO DPS"));
    const TFimProgressoNFSe fecha{m_janelas};
    Nac::TResposta r;
    try {
        r = cliente.Emite(dps);
    } catch (...) {
        if (cliente.SemResposta()) {
            // Sent, its outcome unknown: the next press asks the emitter by the DPS's id.
            TUnitOfWork::GravaAtravesDoCorte(m_p.DBAUTO(), [&] {
                MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRps, TTransicaoRpsNFSe::Recebimento,
                                              {QStringLiteral("CM_DESC_IMP = ?")}, {d.sDescricao});
            });
        }
        throw;
    }
    FamiliasSimplesNFSe::CopiaTeste(id + QStringLiteral("-retorno.json"), r.nfseXml.isEmpty() ? r.Texto().toUtf8() : r.nfseXml);
    m_janelas.FimProgresso();
    if (!r.erros.isEmpty() || r.nfseXml.isEmpty()) {
        // Refused: the emitter holds nothing of it, the row may be corrected and sent again.
        if (ModuloNFSeComum::TextoCol(rps, "CM_SITU_RPS") == Codigo(TSituacaoRps::Enviado))
            MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRps, TTransicaoRpsNFSe::Devolucao);
        mostraErros(QStringLiteral("EMISSÃO DE NFS-e NACIONAL"), r,
                    Nac::RecusaDeLeiaute(r) ? Nac::ExplicaLeiaute(d.sLeiaute, RelogioFiscal::Hoje(m_p), d.iAmbiente) : QString());
        return false;
    }
    return registra(iCodRps, r, QStringLiteral("EMISSÃO DE NFS-e NACIONAL"));
}

QString TNacionalNFSe::consultaChave(int iCodRps, const QString& sChave)
{
    Nac::TClienteNFSeNacional cliente(ssl(), base());
    const Nac::TResposta r = cliente.Nota(sChave);
    if (r.iStatus != 200 || r.nfseXml.isEmpty()) {
        mostraErros(QStringLiteral("CONSULTA DE NFS-e NACIONAL"), r);
        return QStringLiteral("ERRO");
    }
    // A cancellation (or a substitution) the emitter registered stands, whatever the row says: a
    // cancel whose reply was lost, one made on the national portal.
    QList<QByteArray> eventos;
    cliente.Eventos(sChave, eventos);
    for (const QByteArray& e : eventos) {
        if (!e.contains("<e101101>") && !e.contains("<e105102>"))
            continue;
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRps, TTransicaoRpsNFSe::Cancelamento);
        m_janelas.Retorno({QStringLiteral("CONSULTA DE NFS-e NACIONAL"),
                           {s("Número da NFS-e: ") + Nac::LeNota(r.nfseXml).sNumero, QStringLiteral("Situação: CANCELADA"),
                            QStringLiteral("Chave de acesso: ") + sChave}});
        return Codigo(TSituacaoRps::Cancelado);
    }
    if (!registra(iCodRps, r, QStringLiteral("CONSULTA DE NFS-e NACIONAL")))
        return QStringLiteral("ERRO");
    return Codigo(TSituacaoRps::Emitido);
}

QString TNacionalNFSe::Consulta(int iCodRps)
{
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRps);
    if (rps.isEmpty())
        return {};
    const QString situ = ModuloNFSeComum::TextoCol(rps, "CM_SITU_RPS").trimmed();
    const QString chave = ModuloNFSeComum::TextoCol(rps, "CM_NUM_PROT").trimmed();
    m_janelas.Progresso(QStringLiteral("CONSULTANDO NFS-e"));
    const TFimProgressoNFSe fecha{m_janelas};
    try {
        if (situ == Codigo(TSituacaoRps::Cancelado))
            return situ;
        if (chave.size() == 50)
            return consultaChave(iCodRps, chave);
        if (ModuloNFSeComum::TextoCol(rps, "CM_NUM_RPS").trimmed().isEmpty())
            return kSemNota;
        const Nac::TDps d = Dps(iCodRps, false);
        Nac::TClienteNFSeNacional cliente(ssl(), base());
        // Whether the DPS generated a note (HEAD), and then which (GET).
        const int existe = cliente.DpsExiste(Nac::IdDps(d));
        const Nac::TResposta r = existe == 404 ? Nac::TResposta{404} : cliente.Dps(Nac::IdDps(d));
        if (r.iStatus == 404) {
            // None generated: the row goes back to prepared and may be sent again under its number.
            if (situ == Codigo(TSituacaoRps::Enviado))
                MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRps, TTransicaoRpsNFSe::Devolucao);
            m_janelas.Retorno({QStringLiteral("CONSULTA DE DPS"),
                               {s("Nenhuma NFS-e foi gerada pelo DPS %1: ele pode ser enviado novamente.").arg(Nac::IdDps(d))}});
            return kSemNota;
        }
        if (r.iStatus != 200 || r.sChave.size() != 50) {
            mostraErros(QStringLiteral("CONSULTA DE DPS"), r);
            return QStringLiteral("ERRO");
        }
        return consultaChave(iCodRps, r.sChave);
    } catch (const std::exception& e) {
        m_janelas.FimProgresso();
        m_msg.Aviso(s("Não foi possível consultar o emissor nacional da NFS-e.\n") + TZvDFe::MensagemDe(e), kAviso);
        return {};
    }
}

QString TNacionalNFSe::Cancela(int iCodRps, int iCodigo, const QString& sMotivo)
{
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRps);
    const QString chave = ModuloNFSeComum::TextoCol(rps, "CM_NUM_PROT").trimmed();
    if (chave.size() != 50) {
        m_msg.Aviso(s("A NFS-e não tem a chave de acesso do emissor nacional: consulte-a antes de cancelar."), kAviso);
        return {};
    }
    const QString motivo = sMotivo.simplified();
    if (motivo.size() < 15) {
        m_msg.Aviso(s("Informe o motivo do cancelamento com pelo menos 15 caracteres."), kAviso);
        return {};
    }
    m_p.AbreAut();
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(m_p.DBAUTO());
    Nac::TPedidoEvento p;
    p.iAmbiente = cfg.bHomologacao ? 2 : 1;
    p.dhEvento = horaFiscal(m_p.DataHoraServidor());
    // The registration as the register keeps it, letters and all: the layout decides whether it goes.
    p.sDocAutor = Nac::Registro(m_p.QryAut.Texto(QStringLiteral("CM_CNPJ")));
    p.sChave = chave;
    p.sTipo = QStringLiteral("101101");
    p.sCodMotivo = QString::number(iCodigo == 1 || iCodigo == 2 ? iCodigo : 9);
    p.sMotivo = motivo;
    if (const QString recusa = Nac::RecusaEvento(p); !recusa.isEmpty()) {
        m_msg.Aviso(recusa, kAviso);
        return {};
    }
    m_janelas.Progresso(QStringLiteral("CANCELANDO NFS-E"));
    const TFimProgressoNFSe fecha{m_janelas};
    Nac::TResposta r;
    try {
        TDFeSSL& c = ssl();
        QByteArray pedido = c.Assinar(Nac::PedidoEvento(p), QStringLiteral("pedRegEvento"), QStringLiteral("infPedReg"));
        if (!pedido.startsWith("<?xml"))
            pedido.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        FamiliasSimplesNFSe::CopiaTeste(Nac::IdPedidoEvento(p) + QStringLiteral("-evento.xml"), pedido);
        r = Nac::TClienteNFSeNacional(c, base()).Evento(chave, pedido);
    } catch (const std::exception& e) {
        m_janelas.FimProgresso();
        m_msg.Aviso(s("Não foi possível cancelar a NFS-e no emissor nacional.\n") + TZvDFe::MensagemDe(e), kAviso);
        return {};
    }
    m_janelas.FimProgresso();
    if (!r.erros.isEmpty() || (r.iStatus != 200 && r.iStatus != 201)) {
        mostraErros(QStringLiteral("CANCELAMENTO DE NFS-e"), r);
        return QStringLiteral("ERRO");
    }
    MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRps, TTransicaoRpsNFSe::Cancelamento);
    m_janelas.Retorno({QStringLiteral("CANCELAMENTO DE NFS-e"),
                       {s("Número da NFS-e: ") + ModuloNFSeComum::TextoCol(rps, "CM_NUM_NFSE").trimmed(),
                        s("Situação: NFS-e CANCELADA"), QStringLiteral("Chave de acesso: ") + chave}});
    return Codigo(TSituacaoRps::Cancelado);
}

int TNacionalNFSe::NovoSubstituto(int iCodRps, const QString& sCodMotivo, const QString& sMotivo)
{
    QSqlDatabase db = m_p.DBAUTO();
    QVariantMap l = Sql::PrimeiraLinha(db, QStringLiteral("SELECT * FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = ?"), {iCodRps});
    const QString chave = l.value(QStringLiteral("CM_NUM_PROT")).toString().trimmed();
    if (l.value(QStringLiteral("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido) || chave.size() != 50) {
        m_msg.Aviso(s("Só uma NFS-e nacional emitida pode ser substituída."), kAviso);
        return -1;
    }
    const int pendente = Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_COD_RPS_ZV FROM TAB_RPS_ZV WHERE CM_CHAVE_SUBST = ? "
                                                          "AND CM_SITU_RPS IN (?, ?)"),
                                       {chave, Codigo(TSituacaoRps::Preparado), Codigo(TSituacaoRps::Enviado)})
                             .toInt();
    if (pendente > 0) {
        m_msg.Aviso(s("Já existe um RPS que substitui essa NFS-e: emita-o pela ordem de serviço."), kAviso);
        return pendente;
    }
    l.remove(QStringLiteral("CM_COD_RPS_ZV"));
    for (const char* c : {"CM_NUM_RPS", "CM_NUM_LOTE", "CM_NUM_PROT", "CM_NUM_NFSE", "CM_URL_NFSE", "CM_XML", "CM_DAT_EMI", "CM_HOR_EMI",
                          "CM_SUBST_POR", "CM_ENV_EST", "CM_ENV_INI"})
        l.remove(QLatin1String(c));
    l[QStringLiteral("CM_SITU_RPS")] = Codigo(TSituacaoRps::Preparado);
    l[QStringLiteral("CM_CHAVE_SUBST")] = chave;
    l[QStringLiteral("CM_COD_MOT_SUBST")] = sCodMotivo;
    l[QStringLiteral("CM_MOT_SUBST")] = sMotivo.simplified().left(255);
    QString erro;
    const int nova = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_RPS_ZV"), QStringLiteral("CM_COD_RPS_ZV"), l, &erro);
    if (nova <= 0)
        m_msg.Aviso(s("Não foi possível criar o RPS substituto.\n") + erro, kAviso);
    return nova;
}
