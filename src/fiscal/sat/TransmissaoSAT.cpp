#include "fiscal/sat/TransmissaoSAT.h"

#include "devices/ComunicaSAT.h"
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/XmlSAT.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/core/Documentos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ValidacaoSAT {
namespace {
QString v(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString().trimmed(); }
} // namespace

QList<TProblema> ValidarSAT(const QVariantMap& cfe, const QList<QVariantMap>& itens, const QList<QVariantMap>& pagamentos)
{
    QList<TProblema> r;
    const auto add = [&r](const char* aba, const char* campo, const QString& texto) {
        r.append({QString::fromUtf8(aba), QString::fromUtf8(campo), texto});
    };
    if (v(cfe, "CM_INFO_DEST") == QLatin1String("S")) {
        const QString doc = Texto::LimpaString(v(cfe, "CM_CPF_CNPJ"));
        if (doc.isEmpty())
            add("DESTINATÁRIO", "CPF/CNPJ",
                s("Quando a opção: INFORMAR  destinatário está marcada,  o CPF/CNPJ deve ser preenchido."));
        else if (!(doc.size() == 11 && zvAuxiliar::CPFValido(doc)) && !(doc.size() == 14 && zvAuxiliar::CNPJValido(doc)))
            // The device refuses a wrong number; told here, before the send.
            add("DESTINATÁRIO", "CPF/CNPJ", s("O CPF/CNPJ do destinatário [%1] não é válido.").arg(v(cfe, "CM_CPF_CNPJ")));
    }
    if (v(cfe, "CM_ENTREGA") == QLatin1String("S")) {
        const QString pre = s("Quando a opção: ENTREGA A DOMICÍLIO está marcada, ");
        const struct {
            const char *col, *campo, *fim;
        } entrega[] = {
            {"CM_CEP_ENTREGA", "CEP", "o CEP deve ser preenchido."},
            {"CM_LOGRA_ENTREGA", "LOGRADOURO", "o LOGRADOURO deve ser preenchido."},
            {"CM_NUM_LOGRA_ENTREGA", "NUMERO", "o NUMERO DO ENDEREÇO deve ser preenchido."},
            {"CM_UF_ENTREGA", "UF", "a UF deve ser informada."},
            {"CM_MUN_ENTREGA", "MUNICÍPIO", "o MUNICÍPIO deve ser informado."},
            {"CM_COD_MUN_ENTREGA", "MUNICÍPIO",
             "o MUNICÍPIO(Código IBGE) deve ser informado. Selecione o MUNICÍPIO novamente."},
            {"CM_BAI_ENTREGA", "BAIRRO", "o BAIRRO deve ser informado."},
        };
        for (const auto& e : entrega)
            if (v(cfe, e.col).isEmpty())
                add("LOCAL ENTREGA", e.campo, pre + QString::fromUtf8(e.fim));
    }
    for (const QVariantMap& i : itens) {
        if (v(i, "CM_TIP_ITEM") == QLatin1String("SV"))
            continue;
        const QString d = i.value(QStringLiteral("CM_DES_PROD")).toString();
        const QString cfop = v(i, "CM_CFOP");
        if (cfop.size() >= 4 && !cfop.startsWith(QLatin1Char('5')))
            add("PRODUTOS", "CFOP", s("O CFOP do produto[") + d + s("] deve comerçar com o número 5."));
        if (cfop.size() <= 3)
            add("PRODUTOS", "CFOP", s("O CFOP do produto[") + d + s("] deve ser informado com 4 caracteres."));
        if (v(i, "CM_DES_PROD").size() < 4)
            add("PRODUTOS", "DESCRIÇÃO", s("A DESCRIÇÃO de todos os produtos deve ser informada."));
        if (v(i, "CM_UNID").size() < 2)
            add("PRODUTOS", "UNIDADE", s("A UNIDADE do produto[") + d + s("] deve ser informada com 2 caracteres."));
        if (v(i, "CM_NCM").size() != 8)
            add("PRODUTOS", "NCM", s("O NCM do produto[") + d + s("] deve ser informado com 8 caracteres."));
        if (v(i, "CM_CEST").size() != 7)
            add("PRODUTOS", "CEST", s("O CEST do produto[") + d + s("] deve ser informado com 7 caracteres."));
        if (v(i, "CM_ORI_GEM").isEmpty())
            add("PRODUTOS", "ORIGEM", s("A ORIGEM do produto[") + d + s("] deve ser informado."));
        if (v(i, "CM_COD_PROD").isEmpty())
            add("PRODUTOS", "CÓDIGO", s("O CÓDIGO do produto[") + d + s("] deve ser informado."));
        if (v(i, "CM_CST").isEmpty())
            add("PRODUTOS", "CST/CSOSN", s("O CST ou CSOSN do produto[") + d + s("] deve ser informado."));
        if (v(i, "CM_CST_PIS").isEmpty())
            add("PRODUTOS", "PIS", s("A SITUAÇÃO TRIBUTÁRIA do PIS do produto[") + d + s("] deve ser informado."));
        if (v(i, "CM_CST_COFINS").isEmpty())
            add("PRODUTOS", "COFINS", s("A SITUAÇÃO TRIBUTÁRIA do COFINS do produto[") + d + s("] deve ser informado."));
        if (v(i, "CM_UNID").isEmpty())
            add("PRODUTOS", "UNIDADE", s("A UNIDADE do produto[") + d + s("] deve ser informada."));
    }
    for (const QVariantMap& p : pagamentos) {
        const QString cod = v(p, "CM_COD_FOR_PGT");
        if ((cod == QLatin1String("3") || cod == QLatin1String("4") || cod == QLatin1String("6")) && v(p, "CM_COD_CREDNC").isEmpty())
            add("PAGAMENTOS", "CREDENC.",
                s("A CREDENCIADORA CARTÃO do pagamento de [") + Texto::FormatFloat(s("#0.00"), p.value(s("CM_VAL_PGT")).toDouble())
                    + s("] deve ser informada."));
    }
    return r;
}

} // namespace ValidacaoSAT

namespace {

struct TDadosSAT {
    QVariantMap cfe;
    QList<QVariantMap> itens, pagamentos;
};

TDadosSAT leDadosSAT(const QSqlDatabase& db, int iCodSAT)
{
    TDadosSAT d;
    d.cfe = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    d.itens = Sql::Linhas(db, s("SELECT * FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ? ORDER BY CM_COD_ITEM_SAT"), {iCodSAT});
    d.pagamentos = Sql::Linhas(db, s("SELECT * FROM TAB_PGT_SAT WHERE CM_COD_SAT_CFE = ? ORDER BY CM_COD_PGT_SAT"), {iCodSAT});
    return d;
}

} // namespace

QString TTransmissaoSAT::GeraXmlSAT(int iCodSAT)
{
    const TDadosSAT d = leDadosSAT(m_p.DBAUTO(), iCodSAT);
    m_p.AbreAut();
    XmlSAT::TEmitente emitente;
    emitente.sCnpj = m_p.QryAut.Texto(s("CM_CNPJ"));
    emitente.sIE = m_p.QryAut.Texto(s("CM_IE"));
    emitente.sIM = m_p.QryAut.Texto(s("CM_INS_MUN"));
    emitente.sCnpjSoftwareHouse = TConfigSAT::CnpjSoftwareHouse();
    return XmlSAT::GeraXmlSAT(d.cfe, d.itens, d.pagamentos, TConfigSAT::Le(m_p), emitente);
}

QString TTransmissaoSAT::ArquivoAutorizado(const QString& sChave) const
{
    return Instalacao::Arquivo(s("XML/SAT/") + Texto::LimpaString(sChave) + s(".xml"));
}

// The authorised CF-e into its row: kept first in its file, then posted "EM" where the row is
// still "PR". A refused post is tried once more.
bool TTransmissaoSAT::grava(int iCodSAT, const QString& sXml, const QString& sChave)
{
    IMensagens& msg = m_p.Mensagens();
    const QString arquivo = ArquivoAutorizado(sChave);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    const QByteArray bytes = sXml.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        msg.Aviso(s("O CF-e foi emitido pelo SAT, mas não foi possível guardar o XML em ") + arquivo
                      + s(". O registro será gravado mesmo assim."),
                  kAviso);
    QVariantMap campos;
    QString erroXml;
    if (!XmlSAT::LerDadosXMLSAT(sXml, campos, erroXml)) {
        msg.Aviso(s("O CF-e foi emitido pelo SAT, mas o XML devolvido não pôde ser lido: ") + erroXml
                      + s(". O XML foi guardado em ") + arquivo + s("."),
                  kAviso);
        return false;
    }
    campos.insert(s("CM_XML_SAT"), sXml);
    campos.insert(s("CM_CHA_VE"), sChave.left(50));
    campos.insert(s("CM_STA_TUS"), Codigo(TSituacaoSat::Emitido));
    campos.insert(s("CM_NUM_SESSAO"), QVariant(QMetaType::fromType<int>()));
    campos.insert(s("CM_DAT_SESSAO"), QVariant(QMetaType::fromType<QDateTime>()));
    QStringList sets;
    QVariantList valores;
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        sets << it.key() + s(" = ?");
        valores << it.value();
    }
    valores << iCodSAT << Codigo(TSituacaoSat::Preparado);
    QString erro;
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            // The device's answer is not asked for twice: a restart of the database server that
            // cuts its write only delays it.
            bool bOutra = false;
            TUnitOfWork::GravaAtravesDoCorte(m_p.DBAUTO(), [&] {
                QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                            s("UPDATE TAB_SAT_CFE SET %1 WHERE CM_COD_SAT_CFE = ? AND CM_STA_TUS = ?").arg(sets.join(s(", "))),
                                            valores);
                bOutra = q.numRowsAffected() != 1;
            });
            if (bOutra) {
                // Another station stored it first (or this one, its commit's answer lost): it is
                // issued all the same.
                return Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT})
                           .toString()
                       == Codigo(TSituacaoSat::Emitido);
            }
            return true;
        } catch (const TErroBanco& e) {
            erro = e.Mensagem();
        }
    }
    msg.Aviso(s("O CF-e foi emitido pelo SAT, mas não foi possível gravá-lo no banco de dados: ") + erro
                  + s(". O XML foi guardado em ") + arquivo
                  + s(". Clique em Transmitir novamente para gravá-lo (ele não será emitido outra vez)."),
              kAviso);
    return false;
}

bool TTransmissaoSAT::Transmitir(int iCodSAT)
{
    IMensagens& msg = m_p.Mensagens();
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap cfe = Sql::PrimeiraLinha(
        db,
        s("SELECT CM_STA_TUS, CM_NUM_SESSAO, IIF(CM_DAT_SESSAO IS NULL, NULL, DATEDIFF(SECOND FROM CM_DAT_SESSAO TO CURRENT_TIMESTAMP)) "
          "EM_CURSO FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"),
        {iCodSAT});
    if (cfe.isEmpty()) {
        msg.Aviso(s("SAT CF-e não encontrado."), kAviso);
        return false;
    }
    if (cfe.value(s("CM_STA_TUS")).toString().trimmed() != Codigo(TSituacaoSat::Preparado)) {
        msg.Aviso(s("Esse SAT CF-e já foi transmitido."), kAviso);
        return false;
    }
    if (!TConfigSAT::Existe(m_p)) {
        msg.Aviso(s("Necessário configurar o SAT CF-e antes de utilizar essa função."), kAviso);
        return false;
    }
    const TCfgSAT cfg = TConfigSAT::Le(m_p);
    const QString sEmCurso = s("Esse SAT CF-e está sendo transmitido em outra estação. Aguarde a resposta do SAT e tente novamente.");
    if (!cfe.value(s("EM_CURSO")).isNull() && cfe.value(s("EM_CURSO")).toInt() < kSegundosEnvio) {
        msg.Aviso(sEmCurso, kAviso);
        return false;
    }

    // A CF-e the device issued before the end is stored; no new one is sent after it.
    const QString sRecusa = TConfigSAT::RecusaNovoCFe(m_p);
    const auto recusa = [&] {
        msg.Aviso(sRecusa, kAviso);
        return false;
    };
    // A send whose answer was lost: the device tells what became of that session.
    const QVariant sessaoAnterior = cfe.value(s("CM_NUM_SESSAO"));
    if (!sessaoAnterior.isNull()) {
        TFrmComunicaSAT com(m_p);
        com.sCaminhoDLL = cfg.sCaminhoDLL;
        switch (com.RecuperaVenda(sessaoAnterior.toInt(), cfg.sCodAtiv)) {
        case TFrmComunicaSAT::TDesfechoVenda::Emitida:
            if (!com.sXMLRetorno.contains(s("<CFe"))) {
                msg.Aviso(s("O SAT respondeu a emissão anterior sem o XML do CF-e. Tente novamente."), kAviso);
                return false;
            }
            return grava(iCodSAT, com.sXMLRetorno, com.sChaveConsulta);
        case TFrmComunicaSAT::TDesfechoVenda::NaoEmitida:
            break;
        case TFrmComunicaSAT::TDesfechoVenda::Desconhecido:
            if (!sRecusa.isEmpty())
                return recusa();
            if (!msg.Pergunta(s("Não foi possível saber se o SAT emitiu o CF-e enviado antes (sessão %1). Transmitir de novo "
                                "pode emitir um segundo CF-e. Deseja transmitir mesmo assim?")
                                  .arg(sessaoAnterior.toInt()),
                              kPergunta))
                return false;
            break;
        }
    }

    if (!sRecusa.isEmpty())
        return recusa();

    const QString xml = GeraXmlSAT(iCodSAT);
    const int sessao = TFrmComunicaSAT::SessaoAleatoria();
    {
        // The draft taken for this send: still a draft, its session the one seen above and no
        // send in course since, or nobody else sends it now.
        // A row another station is changing at this moment is refused by the engine: the same
        // notice.
        try {
            TUnitOfWork uow(db);
            QSqlQuery q = Sql::Consulta(
                db,
                s("UPDATE TAB_SAT_CFE SET CM_XML_ENVIO = ?, CM_NUM_SESSAO = ?, CM_DAT_SESSAO = CURRENT_TIMESTAMP "
                  "WHERE CM_COD_SAT_CFE = ? AND CM_STA_TUS = ? AND %1 "
                  "AND (CM_DAT_SESSAO IS NULL OR DATEDIFF(SECOND FROM CM_DAT_SESSAO TO CURRENT_TIMESTAMP) >= ?)")
                    .arg(sessaoAnterior.isNull() ? s("CM_NUM_SESSAO IS NULL") : s("CM_NUM_SESSAO = %1").arg(sessaoAnterior.toInt())),
                {xml, sessao, iCodSAT, Codigo(TSituacaoSat::Preparado), kSegundosEnvio});
            if (q.numRowsAffected() != 1) {
                msg.Aviso(sEmCurso, kAviso);
                return false;
            }
            uow.Confirma();
        } catch (const TErroBanco&) {
            msg.Aviso(sEmCurso, kAviso);
            return false;
        }
    }
    // Whatever the call ends in, it is no longer in course; its session stays while its answer
    // is unknown.
    // Made across a restart of the database server: left in course, the draft would be refused
    // to every station, this one too, for kSegundosEnvio, with the device's answer in hand.
    const auto fimDoEnvio = [&db, iCodSAT, sessao] {
        TUnitOfWork::GravaAtravesDoCorte(db, [&] {
            Sql::Consulta(db, s("UPDATE TAB_SAT_CFE SET CM_DAT_SESSAO = NULL WHERE CM_COD_SAT_CFE = ? AND CM_NUM_SESSAO = ?"),
                          {iCodSAT, sessao});
        });
    };
    {
        // The last sale sent, for the support.
        QSaveFile f(Instalacao::Arquivo(s("XMLSAT.xml")));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(xml.toUtf8());
            f.commit();
        }
    }
    {
        TFrmComunicaSAT teste(m_p);
        teste.sCaminhoDLL = cfg.sCaminhoDLL;
        if (!teste.ComunicacaoOK()) {
            Sql::Consulta(db,
                          s("UPDATE TAB_SAT_CFE SET CM_NUM_SESSAO = NULL, CM_DAT_SESSAO = NULL WHERE CM_COD_SAT_CFE = ? "
                            "AND CM_NUM_SESSAO = ?"),
                          {iCodSAT, sessao});
            return false;
        }
    }
    TFrmComunicaSAT com(m_p);
    com.sCaminhoDLL = cfg.sCaminhoDLL;
    const bool bEnviou = com.EnviarDadosVenda(sessao, cfg.sCodAtiv, xml);
    fimDoEnvio();
    if (!bEnviou) {
        if (com.bSemResposta)
            msg.Aviso(s("O SAT não respondeu se emitiu o CF-e. Ao transmitir novamente, o sistema consultará o SAT "
                        "antes de enviar, para não emitir o CF-e duas vezes."),
                      kAviso);
        else
            Sql::Consulta(db, s("UPDATE TAB_SAT_CFE SET CM_NUM_SESSAO = NULL WHERE CM_COD_SAT_CFE = ? AND CM_NUM_SESSAO = ?"),
                          {iCodSAT, sessao});
        return false;
    }
    if (!com.sXMLRetorno.contains(s("<CFe"))) {
        // Issued by the device, but its answer holds no CF-e: the session tells it again later.
        msg.Aviso(s("O SAT emitiu o CF-e, mas a resposta não trouxe o XML do CF-e (campo 7). Clique em Transmitir "
                    "novamente para recuperá-lo."),
                  kAviso);
        return false;
    }
    return grava(iCodSAT, com.sXMLRetorno, com.sChaveConsulta);
}
