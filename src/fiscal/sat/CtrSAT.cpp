#include "fiscal/sat/CtrSAT.h"

#include "devices/ComunicaSAT.h"
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/EmailSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/TransmissaoSAT.h"
#include "fiscal/sat/XmlSAT.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

QList<QVariantMap> TCtrSAT::Lista(const QDate& de, const QDate& ate, const QString& sStatus, const QString& sNome) const
{
    QString sql = s("SELECT * FROM TAB_SAT_CFE WHERE CM_DAT_EMI BETWEEN ? AND ?");
    QVariantList v{de, ate};
    if (!sStatus.isEmpty()) {
        sql += s(" AND CM_STA_TUS = ?");
        v << sStatus;
    }
    if (!sNome.trimmed().isEmpty()) {
        sql += s(" AND CM_NOME_DEST LIKE ?");
        v << s("%") + sNome.trimmed() + s("%");
    }
    return Sql::Linhas(m_p.DBAUTO(), sql + s(" ORDER BY CM_NUM_CFE, CM_COD_SAT_CFE"), v);
}

QString TCtrSAT::Situacao(const QString& sStatus)
{
    const QString t = sStatus.trimmed();
    return TextoSituacaoSat(t);
}

QString TCtrSAT::Ambiente(const QString& sTipAmb) { return sTipAmb.trimmed() == QLatin1String("2") ? s("Homologação") : s("Produção"); }

QVariantMap TCtrSAT::UltimoEmitido() const
{
    return Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_SAT_CFE WHERE CM_STA_TUS = ? ORDER BY CM_COD_SAT_CFE DESC"), {Codigo(TSituacaoSat::Emitido)});
}

QString TCtrSAT::GerarXMLCancelamento(const QVariantMap& cfe) const
{
    const TCfgSAT cfg = TConfigSAT::Le(m_p);
    const auto t = [](const QString& v) {
        return XmlSAT::Dobra(v).replace(QLatin1Char('<'), s("&lt;")).replace(QLatin1Char('>'), s("&gt;")).replace(QLatin1Char('"'), s("&quot;"));
    };
    QString dest = s("<dest></dest>");
    if (cfe.value(s("CM_INFO_DEST")).toString().trimmed() == QLatin1String("S")) {
        const QString doc = Texto::LimpaString(cfe.value(s("CM_CPF_CNPJ")).toString()).trimmed();
        dest = doc.size() == 11 ? s("<dest><CPF>%1</CPF></dest>").arg(doc)
               : doc.size() == 14 ? s("<dest><CNPJ>%1</CNPJ></dest>").arg(doc)
                                  : s("<dest></dest>");
    }
    return s("<CFeCanc><infCFe chCanc=\"%1\"><ide><CNPJ>%2</CNPJ><signAC>%3</signAC><numeroCaixa>%4</numeroCaixa></ide>"
             "<emit></emit>%5<total></total><infAdic></infAdic></infCFe></CFeCanc>")
        .arg(t(cfe.value(s("CM_CHA_VE")).toString().trimmed()), t(TConfigSAT::CnpjSoftwareHouse()), t(cfg.sAssSWH),
             t(cfg.sNumCaixa), dest);
}

namespace {

// The device answers before an operation of the list; its failure is told.
bool satResponde(TDMPrincipal& p, const TCfgSAT& cfg)
{
    TFrmComunicaSAT teste(p);
    teste.sCaminhoDLL = cfg.sCaminhoDLL;
    if (teste.ComunicacaoOK())
        return true;
    p.Mensagens().Aviso(s("Falha ao comunicar-se com o SAT. Verifique e tente novamente."), kAviso);
    return false;
}

} // namespace

bool TCtrSAT::CancelarUltimo()
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap cfe = UltimoEmitido();
    if (cfe.isEmpty()) {
        msg.Aviso(s("Nenhum SAT CF-e emitido para cancelar."), kAviso);
        return false;
    }
    const int iCod = cfe.value(s("CM_COD_SAT_CFE")).toInt();
    const QString numero = cfe.value(s("CM_NUM_CFE")).toString().trimmed();
    const QString nome = cfe.value(s("CM_NOME_DEST")).toString().trimmed();
    if (!msg.Pergunta(s("Deseja cancelar o último SAT CF-e emitido: Nº %1, valor R$ %2, destinatário %3?")
                          .arg(numero, Texto::FormatFloat(s("#,##0.00"), cfe.value(s("CM_TOT_CFE")).toDouble()),
                               nome.isEmpty() ? s("não identificado") : nome),
                      kPergunta))
        return false;
    const TCfgSAT cfg = TConfigSAT::Le(m_p);
    const QString xml = GerarXMLCancelamento(cfe);
    Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_SAT_CFE SET CM_XML_CANCELA = ? WHERE CM_COD_SAT_CFE = ? AND CM_STA_TUS = ?"),
                  {xml, iCod, Codigo(TSituacaoSat::Emitido)});
    if (!satResponde(m_p, cfg))
        return false;
    TFrmComunicaSAT com(m_p);
    com.sCaminhoDLL = cfg.sCaminhoDLL;
    if (!com.CancelarUltimaVenda(TFrmComunicaSAT::SessaoAleatoria(), cfg.sCodAtiv, cfe.value(s("CM_CHA_VE")).toString().trimmed(), xml)) {
        msg.Aviso(s("Falha ao cancelar. Verifique e tente novamente."), kAviso);
        return false;
    }
    // The device's cancellation kept before its post.
    const QString arquivo = TTransmissaoSAT(m_p).ArquivoAutorizado(cfe.value(s("CM_CHA_VE")).toString().trimmed() + s("-canc"));
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    const QByteArray bytes = com.sXMLRetorno.toUtf8();
    const bool guardado = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
    QString erro;
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            TUnitOfWork uow(m_p.DBAUTO());
            Sql::Consulta(m_p.DBAUTO(),
                          s("UPDATE TAB_SAT_CFE SET CM_XML_CANCELA = ?, CM_STA_TUS = ? WHERE CM_COD_SAT_CFE = ? AND CM_STA_TUS = ?"),
                          {com.sXMLRetorno, Codigo(TSituacaoSat::Cancelado), iCod, Codigo(TSituacaoSat::Emitido)});
            uow.Confirma();
            erro.clear();
            break;
        } catch (const TErroBanco& e) {
            erro = e.Mensagem();
        }
    }
    if (!erro.isEmpty()) {
        msg.Aviso(s("O SAT cancelou o CF-e, mas não foi possível registrar no banco de dados: ") + erro
                      + (guardado ? s(". O XML do cancelamento foi guardado em ") + arquivo + s(".") : s(".")),
                  kAviso);
        return false;
    }
    msg.Aviso(s("O ultímo SAT CF-e foi cancelado com sucesso."), kAviso);
    m_p.RegistraLOGSAT(s("CANCELOU SAT:") + QString::number(numero.toInt()),
                       s("Cod. Fatura:") + cfe.value(s("CM_COD_FATURA")).toString() + s(";"));
    return true;
}

namespace {

// The row's status when it can be printed or mailed ("EM" or "CN"); empty after the notice.
QString statusImprimivel(TDMPrincipal& p, int iCodSAT, const QString& sOutro)
{
    if (iCodSAT < 0) {
        p.Mensagens().Aviso(s("Nenhum CF-e selecionado."), kAviso);
        return {};
    }
    const QString sta =
        Sql::Primeiro(p.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toString().trimmed();
    if (sta != Codigo(TSituacaoSat::Emitido) && sta != Codigo(TSituacaoSat::Cancelado)) {
        p.Mensagens().Aviso(sOutro, kAviso);
        return {};
    }
    return sta;
}

const QString kNaoEmitidoOuCancelado = QStringLiteral("Esse SAT não consta como emitido ou cancelado. Portanto não pode ser impresso.");

} // namespace

bool TCtrSAT::Imprime(int iCodSAT, QWidget* pai)
{
    const QString sta = statusImprimivel(m_p, iCodSAT, s("Esse SAT não consta como emitido. Portanto não pode ser impresso."));
    if (sta.isEmpty())
        return false;
    const QString modelo = TConfigSAT::Le(m_p).sModImp;
    return sta == Codigo(TSituacaoSat::Cancelado) ? ExtratoSAT::ImpCancCFE(m_p, iCodSAT, modelo, false, {}, pai)
                                      : ExtratoSAT::ImpCFE(m_p, iCodSAT, modelo, false, {}, pai);
}

QString TCtrSAT::NomePDF(int iCodSAT) const
{
    return s("CFE_")
           + Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_NUM_CFE FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toString().trimmed();
}

bool TCtrSAT::SalvaPDF(int iCodSAT, const QString& sCaminho)
{
    const QString sta = statusImprimivel(m_p, iCodSAT, kNaoEmitidoOuCancelado);
    if (sta.isEmpty())
        return false;
    const bool ok = sta == Codigo(TSituacaoSat::Cancelado) ? ExtratoSAT::ImpCancCFE(m_p, iCodSAT, s("TINTA"), true, sCaminho)
                                               : ExtratoSAT::ImpCFE(m_p, iCodSAT, s("TINTA"), true, sCaminho);
    m_p.Mensagens().Aviso(ok ? s("Arquivo gerado com sucesso.") : s("Falha ao gerar PDF do CF-e"), kAviso);
    return ok;
}

QString TCtrSAT::Destino(int iCodSAT, TDestino destino, const QString& sDigitado) const
{
    IMensagens& msg = m_p.Mensagens();
    if (destino == TDestino::Sped) {
        const int cli =
            Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_CLI FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toInt();
        if (cli < 2) {
            msg.Aviso(s("O SAT não foi emitido para um cliente cadastrado. Utilize a opção: PARA OUTRO E-MAIL(MANUALMENTE)."), kAviso);
            return {};
        }
        const QString sped =
            Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_MAIL_SPED FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {cli}).toString().trimmed();
        if (sped.isEmpty())
            msg.Aviso(s("O CLIENTE do SAT não possui e-mail SPED preenchido. Utilize a opção: PARA OUTRO E-MAIL(MANUALMENTE)."), kAviso);
        return sped;
    }
    const QString empresa = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_MAIL FROM TAB_CAD_AUT")).toString().trimmed();
    if (empresa.isEmpty()) {
        msg.Aviso(s("Nenhum e-mail informado no cadastro da empresa."), kAviso);
        return {};
    }
    if (destino == TDestino::Empresa)
        return empresa;
    if (sDigitado.trimmed().isEmpty())
        msg.Aviso(s("Nenhum e-mail informado."), kAviso);
    return sDigitado.trimmed();
}

bool TCtrSAT::EnviaPorEmail(int iCodSAT, const QString& sPara)
{
    const QString sta = statusImprimivel(m_p, iCodSAT, kNaoEmitidoOuCancelado);
    if (sta.isEmpty() || sPara.trimmed().isEmpty())
        return false;
    if (sta == Codigo(TSituacaoSat::Cancelado) && !m_p.Mensagens().Pergunta(s("Esse SAT consta como CANCELADO. Deseja enviar por e-mail?"), kPergunta))
        return false;
    const bool ok = EmailSAT::EnvioEmail(m_p, iCodSAT, sPara.trimmed(), NomePDF(iCodSAT).mid(4));
    m_p.Mensagens().Aviso(ok ? s("E-mail enviado com sucesso.") : s("Falha no envio de e-mail."), kAviso);
    return ok;
}

namespace {

// The XML on one line, as the device's files are exchanged; true when the file is there after.
bool gravaXmlUmaLinha(const QString& sArquivo, QString xml)
{
    xml.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QFile::remove(sArquivo);
    QSaveFile f(sArquivo);
    const QByteArray bytes = xml.toUtf8();
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit() && QFile::exists(sArquivo);
}

} // namespace

TCtrSAT::TContagem TCtrSAT::GerarArquivos(const QList<int>& codigos, const QString& sPasta)
{
    IMensagens& msg = m_p.Mensagens();
    TContagem c;
    {
        msg.Aguarde(s("Gerando arquivos (XML)"));
        const auto fim = qScopeGuard([&msg] { msg.FimAguarde(); });
        for (const int iCod : codigos) {
            const QVariantMap l = Sql::PrimeiraLinha(
                m_p.DBAUTO(), s("SELECT CM_STA_TUS, CM_CHA_VE, CM_XML_SAT, CM_XML_CANCELA FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCod});
            const QString sta = l.value(s("CM_STA_TUS")).toString().trimmed();
            const QString chave = l.value(s("CM_CHA_VE")).toString().trimmed();
            const QString xml = l.value(sta == Codigo(TSituacaoSat::Cancelado) ? s("CM_XML_CANCELA") : s("CM_XML_SAT")).toString();
            // A key is the file's name: one that could leave the folder is no key.
            const bool bChave = !chave.isEmpty() && !chave.contains(QLatin1Char('/')) && !chave.contains(QLatin1Char('\\'))
                                && !chave.startsWith(QLatin1Char('.'));
            if (l.isEmpty() || sta == Codigo(TSituacaoSat::Preparado) || !bChave || xml.isEmpty()
                || !gravaXmlUmaLinha(QDir(sPasta).filePath(chave + s(".XML")), xml))
                ++c.iNaoGerados;
            else
                ++c.iGerados;
        }
    }
    msg.Informacao(c.iGerados > 0 ? s("Foram gerados ") + QString::number(c.iGerados) + s(" arquivos.") : s("Nenhum arquivo gerado."),
                   kInformacao);
    if (c.iNaoGerados > 0)
        msg.Informacao(s("NÃO foram gerados ") + QString::number(c.iNaoGerados) + s(" dos SAT CF-e selecionados."), kInformacao);
    return c;
}

bool TCtrSAT::TemXml(int iCodSAT, bool bCancelamento) const
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodSAT < 0) {
        msg.Informacao(s("Nenhum SAT CF-e selecionado!"), kInformacao);
        return false;
    }
    const QVariant xml = Sql::Primeiro(
        m_p.DBAUTO(), s("SELECT %1 FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?").arg(bCancelamento ? s("CM_XML_CANCELA") : s("CM_XML_SAT")),
        {iCodSAT});
    if (xml.isNull() || xml.toString().isEmpty()) {
        msg.Informacao(s("Arquivo XML não encontrado."), kInformacao);
        return false;
    }
    return true;
}

QString TCtrSAT::NomeXml(int iCodSAT, bool bCancelamento) const
{
    const int numero =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_NUM_CFE FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toString().trimmed().toInt();
    return (bCancelamento ? s("CANCEL_CFE") : s("CFE")) + QString::number(numero).rightJustified(9, QLatin1Char('0'));
}

bool TCtrSAT::SalvaXml(int iCodSAT, bool bCancelamento, const QString& sCaminho)
{
    if (!TemXml(iCodSAT, bCancelamento) || sCaminho.isEmpty())
        return false;
    IMensagens& msg = m_p.Mensagens();
    if (QFile::exists(sCaminho) && !msg.Pergunta(s("Já existe um arquivo no caminho selecionado, deseja substituí-lo?"), kPergunta))
        return false;
    const QString xml = Sql::Primeiro(m_p.DBAUTO(),
                                      s("SELECT %1 FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?")
                                          .arg(bCancelamento ? s("CM_XML_CANCELA") : s("CM_XML_SAT")),
                                      {iCodSAT})
                            .toString();
    const bool ok = gravaXmlUmaLinha(sCaminho, xml);
    msg.Aviso(ok ? s("Arquivo *.XML salvo com sucesso!") : s("Não foi possível gerar o arquivo *.XML!"), kAviso);
    return ok;
}

bool TCtrSAT::ExtrairLog(const QString& sArquivo)
{
    IMensagens& msg = m_p.Mensagens();
    if (sArquivo.isEmpty())
        return false;
    if (QFile::exists(sArquivo) && !msg.Pergunta(s("Já existe um arquivo com o mesmo nome escolhido. Deseja substituí-lo?"), kPergunta))
        return false;
    const TCfgSAT cfg = TConfigSAT::Le(m_p);
    if (!satResponde(m_p, cfg))
        return false;
    TFrmComunicaSAT com(m_p);
    com.sCaminhoDLL = cfg.sCaminhoDLL;
    // The old file goes first, so that only this extraction can leave one.
    QFile::remove(sArquivo);
    if (!com.ExtrairLog(TFrmComunicaSAT::SessaoAleatoria(), cfg.sCodAtiv, sArquivo)) {
        msg.Aviso(s("Falha ao gerar log. Verifique e tente novamente."), kAviso);
        return false;
    }
    const bool ok = QFile::exists(sArquivo);
    msg.Aviso(ok ? s("Log gerado com sucesso.") : s("FALHA ao gerar Log."), kAviso);
    return ok;
}
