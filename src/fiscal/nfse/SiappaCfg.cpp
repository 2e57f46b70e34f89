#include "fiscal/nfse/SiappaCfg.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/SiappaNFSe.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const char* const kColunasCfg[] = {"CM_AMB_ENT",     "CM_LOCAL_RETENCAO", "CM_USUARIO",    "CM_COD_ATIVIDADE", "CM_ALIQUOTA_APLICADA",
                                   "CM_OPC_ENVIO_EMAIL", "CM_NUM_RPS_ATU", "CM_COD_MUN",    "CM_CID",           "CM_UF",
                                   "CM_INSC_SEQ",    "CM_POR_CNT_TRIB",   "CM_FONTE_TRIB"};

} // namespace

TCfgNFSeSiappa::TCfgNFSeSiappa(TDMPrincipal& principal, IMensagens* mensagens)
    : m_p(principal), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

void TCfgNFSeSiappa::Abre()
{
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap emp = Sql::PrimeiraLinha(db, s("SELECT FIRST 1 CM_COD_MUN, CM_CID, CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    m_linha = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CFG_NFSE_SIAPPA WHERE CM_COD_CFG_SIAPPA = 1"));
    m_bNovo = m_linha.isEmpty();
    m_sSenha.clear();
    m_sSenhaGuardada = m_linha.take(s("CM_SENHA")).toString();
    if (m_bNovo) {
        m_linha[s("CM_NUM_RPS_ATU")] = 0;
        m_linha[s("CM_ALIQUOTA_APLICADA")] = 0.0;
        m_linha[s("CM_AMB_ENT")] = s("T");
        m_linha[s("CM_LOCAL_RETENCAO")] = s(" ");
        m_linha[s("CM_OPC_ENVIO_EMAIL")] = s("N");
        m_linha[s("CM_POR_CNT_TRIB")] = 0.0;
    }
    m_iNumRpsAnt = m_linha.value(s("CM_NUM_RPS_ATU")).toInt();
    if (!emp.isEmpty() && (m_bNovo || Texto(s("CM_COD_MUN")).trimmed() != emp.value(s("CM_COD_MUN")).toString().trimmed())) {
        bool ok = false;
        const int mun = emp.value(s("CM_COD_MUN")).toString().trimmed().toInt(&ok);
        m_linha[s("CM_COD_MUN")] = ok ? QVariant(mun) : QVariant();
        m_linha[s("CM_CID")] = emp.value(s("CM_CID")).toString().trimmed();
        m_linha[s("CM_UF")] = emp.value(s("CM_UF")).toString().trimmed();
    }
}

void TCfgNFSeSiappa::Define(const QString& c, const QVariant& v) { m_linha[c] = v; }

bool TCfgNFSeSiappa::Posta()
{
    auto vazio = [&](const char* c) { return Texto(QString::fromLatin1(c)).trimmed().isEmpty(); };
    if (vazio("CM_UF")) {
        m_msg.Aviso(s("Necessário selecionar uma UF."), kAviso);
        return false;
    }
    if (vazio("CM_COD_ATIVIDADE")) {
        m_msg.Aviso(s("Informe o item da lista de serviço."), kAviso);
        return false;
    }
    if (vazio("CM_USUARIO")) {
        m_msg.Aviso(s("Informe usuario."), kAviso);
        return false;
    }
    // A password left untouched keeps the one stored; one typed of blanks only is none.
    const bool bSenhaNova = !m_sSenha.isEmpty();
    if ((bSenhaNova && m_sSenha.trimmed().isEmpty()) || (!bSenhaNova && m_sSenhaGuardada.trimmed().isEmpty())) {
        m_msg.Aviso(s("Informe senha."), kAviso);
        return false;
    }
    if (Campo(s("CM_NUM_RPS_ATU")).toInt() < m_iNumRpsAnt
        && !m_msg.Pergunta(s("Você está voltando o número do RPS para um número anterior. Continuar mesmo assim?"), kPergunta))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        QStringList nomes;
        QVariantList v;
        for (const char* c : kColunasCfg) {
            nomes << QString::fromLatin1(c);
            v << m_linha.value(QString::fromLatin1(c));
        }
        if (bSenhaNova) {
            nomes << s("CM_SENHA");
            v << Instalacao::Cifra(m_sSenha);
        }
        CfgNFSe::Grava(db, s("TAB_CFG_NFSE_SIAPPA"), s("CM_COD_CFG_SIAPPA"), nomes, v, m_bNovo, m_iNumRpsAnt);
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_msg.Aviso(e.Mensagem(), kAviso);
        return false;
    }
    if (bSenhaNova)
        m_sSenhaGuardada = Instalacao::Cifra(m_sSenha);
    m_sSenha.clear();
    m_bNovo = false;
    m_iNumRpsAnt = Campo(s("CM_NUM_RPS_ATU")).toInt();
    return true;
}

namespace PreNotasSiappa {

QString LeArquivo(const QString& sCaminho)
{
    QFile f(sCaminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    const auto bom = QStringConverter::encodingForData(b);
    if (bom) {
        QStringDecoder d(*bom);
        QString t = d(b);
        if (t.startsWith(QChar(0xFEFF)))
            t.remove(0, 1);
        return t;
    }
    return Codificacao::DeWindows1252(b);
}

namespace {

// A whole number of the file, in the signed 32-bit range.
bool inteiro(const QString& t, QVariant& v)
{
    bool ok = false;
    const int n = t.toInt(&ok);
    v = n;
    return ok;
}

} // namespace

TCarga Carrega(TDMPrincipal& p, const QString& sTexto)
{
    using FamiliaSiappa::ValorNode;
    TCarga c;
    if (sTexto.trimmed().isEmpty()) {
        c.bVazio = true;
        return c;
    }
    QSqlDatabase db = p.DBAUTO();
    const QString cab = s("cabecalho");
    const QString cnpj = ValorNode(cab, s("Cab_CNPJ"), sTexto), bloco = ValorNode(cab, s("Cab_Bloco_Pre_NFS_e"), sTexto),
                  versao = ValorNode(cab, s("Cab_Versao"), sTexto), data = ValorNode(cab, s("Cab_Data"), sTexto);
    const QString qtd = ValorNode(s("Resumo"), s("Resumo_Quantidade_Detalhes"), sTexto);
    const QString abre = s("<Reg_Detalhe>"), fecha = s("</Reg_Detalhe>");
    QString resto = sTexto;
    QVariant vQtd;
    for (int n = 0; resto.contains(abre); ++n) {
        const qsizetype ini = resto.indexOf(s("<Reg_Detalhe"));
        const qsizetype fim = resto.indexOf(fecha, ini);
        const QString det = fim < 0 ? resto.mid(ini) : resto.mid(ini, fim - ini + fecha.size());
        auto d = [&](const char* filho) { return ValorNode(s("Reg_Detalhe"), QString::fromLatin1(filho), det); };
        const QString seq = d("Pre_NFS_E_Det_Seq"), cod = d("Pre_NFS_E_Det_Cod_Validacao");
        const QString linha = QString::number(n) + s(" | ") + seq + s(" | ") + cod;
        if (Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_PRE_NOTA_SIAPPA WHERE CM_PRE_DET_COD_VALIDACAO = ?"), {cod}).toInt() > 0) {
            c.relatorio << linha + s(" <- Não importado por que ja existe uma pré-nota com este codigo de validação");
            ++c.iIgnorados;
        } else {
            QVariantMap r{{s("CM_CAB_CNPJ"), cnpj.left(20)},  {s("CM_CAB_BLOCO"), bloco.left(10)},
                          {s("CM_CAB_VER_SAO"), versao.left(5)}, {s("CM_CAB_DATA"), data.left(10)},
                          {s("CM_PRE_DET_COD_VALIDACAO"), cod.left(10)},
                          {s("CM_PRE_DET_IP_CADASTRO"), d("Pre_NFS_E_Det_IP_Cadastro").left(20)},
                          {s("CM_PRE_DET_IP_CANCELAMENTO"), d("Pre_NFS_E_Det_IP_Cancelamento").left(20)},
                          {s("CM_UTI_LIZA_DA"), s("N")}};
            const QPair<const char*, QString> numeros[] = {{"CM_PRE_DET_SEQ", seq},
                                                          {"CM_PRE_DET_NUMERO", d("Pre_NFS_E_Det_NFS_E_Numero")},
                                                          {"CM_PRE_DET_ESPECIE", d("Pre_NFS_E_Det_NFS_E_Especie")},
                                                          {"CM_PRE_DET_ATIVIDADE", d("Pre_NFS_E_Det_NFS_E_Atividade")},
                                                          {"CM_PRE_DET_MES_PA", d("Pre_NFS_E_Det_NFS_E_Mes_PA")},
                                                          {"CM_PRE_DET_ANO_PA", d("Pre_NFS_E_Det_NFS_E_Ano_PA")},
                                                          {"CM_RES_QTD_DET", qtd}};
            for (const auto& [col, texto] : numeros) {
                QVariant v;
                if (!inteiro(texto, v)) {
                    c.sErro = s("\"") + texto + s("\" não é um número inteiro válido (") + QString::fromLatin1(col) + s(").");
                    return c;
                }
                r[QString::fromLatin1(col)] = v;
            }
            QString erro;
            // Each row is committed on its own: a failure later in the file keeps what came before.
            if (p.InsereLinhaIncrementa(s("TAB_PRE_NOTA_SIAPPA"), s("CM_COD_PRE_NOTA"), r, &erro) <= 0) {
                if (Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_PRE_NOTA_SIAPPA WHERE CM_PRE_DET_COD_VALIDACAO = ?"), {cod.left(10)}).toInt() > 0) {
                    // Loaded by another station meanwhile.
                    c.relatorio << linha + s(" <- Não importado por que ja existe uma pré-nota com este codigo de validação");
                    ++c.iIgnorados;
                } else {
                    c.sErro = s("Não foi possível salvar o registro. Tente novamente.");
                    return c;
                }
            } else {
                c.relatorio << linha;
                ++c.iImportados;
            }
        }
        c.iTotal = n + 1;
        resto = fim < 0 ? QString() : resto.mid(fim + fecha.size()).trimmed();
    }
    c.relatorio << s(" ") << s(" ") << s("Pré-Notas:") << s("Total - ") + QString::number(c.iTotal)
                << s("Foi importado - ") + QString::number(c.iImportados) << s("Não importado - ") + QString::number(c.iIgnorados);
    return c;
}

} // namespace PreNotasSiappa
