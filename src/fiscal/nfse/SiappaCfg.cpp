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

namespace FamiliaSiappa {

const TCfgFamiliaNFSe kCfg = {
    "TAB_CFG_NFSE_SIAPPA",
    {QStringLiteral("CM_AMB_ENT"), QStringLiteral("CM_LOCAL_RETENCAO"), QStringLiteral("CM_USUARIO"), QStringLiteral("CM_COD_ATIVIDADE"),
     QStringLiteral("CM_ALIQUOTA_APLICADA"), QStringLiteral("CM_OPC_ENVIO_EMAIL"), QStringLiteral("CM_NUM_RPS_ATU"), QStringLiteral("CM_COD_MUN"),
     QStringLiteral("CM_CID"), QStringLiteral("CM_UF"), QStringLiteral("CM_INSC_SEQ"), QStringLiteral("CM_POR_CNT_TRIB"), QStringLiteral("CM_FONTE_TRIB")},
    {{QStringLiteral("CM_ALIQUOTA_APLICADA"), 0.0},
     {QStringLiteral("CM_AMB_ENT"), QStringLiteral("T")},
     {QStringLiteral("CM_LOCAL_RETENCAO"), QStringLiteral(" ")},
     {QStringLiteral("CM_OPC_ENVIO_EMAIL"), QStringLiteral("N")},
     {QStringLiteral("CM_POR_CNT_TRIB"), 0.0}},
    "CM_COD_CFG_SIAPPA",
    false,
};

} // namespace FamiliaSiappa

TCfgNFSeSiappa::TCfgNFSeSiappa(TDMPrincipal& principal, IMensagens* mensagens) : TCfgNFSeFamilia(principal, FamiliaSiappa::kCfg, mensagens) {}

void TCfgNFSeSiappa::aberta()
{
    m_sSenha.clear();
    m_sSenhaGuardada = m_linha.take(s("CM_SENHA")).toString();
    // The city's municipality column is a number.
    bool ok = false;
    const int mun = Texto(s("CM_COD_MUN")).trimmed().toInt(&ok);
    m_linha[s("CM_COD_MUN")] = ok ? QVariant(mun) : QVariant();
}

bool TCfgNFSeSiappa::confere()
{
    const struct {
        const char* coluna;
        const char* aviso;
    } obrigatorios[] = {{"CM_UF", "Necessário selecionar uma UF."}, {"CM_COD_ATIVIDADE", "Informe o item da lista de serviço."}, {"CM_USUARIO", "Informe usuario."}};
    for (const auto& o : obrigatorios)
        if (vazio(o.coluna)) {
            m_msg.Aviso(s(o.aviso), kAviso);
            return false;
        }
    // A password left untouched keeps the one stored; one typed of blanks only is none.
    const bool bSenhaNova = !m_sSenha.isEmpty();
    if ((bSenhaNova && m_sSenha.trimmed().isEmpty()) || (!bSenhaNova && m_sSenhaGuardada.trimmed().isEmpty())) {
        m_msg.Aviso(s("Informe senha."), kAviso);
        return false;
    }
    return true;
}

QVariant TCfgNFSeSiappa::valorGravado(const QString& c) const
{
    return c == QLatin1String("CM_SENHA") ? QVariant(Instalacao::Cifra(m_sSenha)) : Campo(c);
}

QStringList TCfgNFSeSiappa::colunasGravadas() const
{
    return m_sSenha.isEmpty() ? m_f.colunas : m_f.colunas + QStringList{s("CM_SENHA")};
}

void TCfgNFSeSiappa::gravada()
{
    if (!m_sSenha.isEmpty())
        m_sSenhaGuardada = m_sSenha;
    m_sSenha.clear();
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
