#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/AliquotasNFSe.h"
#include "fiscal/nfse/comum/CertificadoNFSe.h"
#include "fiscal/nfse/comum/ControlesNFSe.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

namespace {

const QString kSenhaCfgFamilia = QStringLiteral("CM_SENHA");
const QString kSenhaCertCfgFamilia = QStringLiteral("CM_SENHA_CERT");

} // namespace

namespace CfgNFSe {

void Grava(QSqlDatabase db, const QString& sTabela, const QString& sChave, QStringList colunas, QVariantList valores, bool bNova,
           int iContadorLido)
{
    const qsizetype iContador = colunas.indexOf(QStringLiteral("CM_NUM_RPS_ATU"));
    // The counter the user left alone stays the database's: stations number meanwhile.
    if (!bNova && iContador >= 0 && valores.value(iContador).toInt() == iContadorLido) {
        colunas.removeAt(iContador);
        valores.removeAt(iContador);
    }
    // A row another station removed meanwhile is made again with what this one holds.
    ExecutaComando(db,
                   QStringLiteral("UPDATE OR INSERT INTO %1 (%2, %3) VALUES (1%4) MATCHING (%2)")
                       .arg(sTabela, sChave, colunas.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(colunas.size())),
                   valores);
}

QStringList ColunasCertificado()
{
    return {QStringLiteral("CM_UF"),         QStringLiteral("CM_COD_MUN"),     QStringLiteral("CM_CID"),          QStringLiteral("CM_CNPJ"),
            QStringLiteral("CM_IM"),         QStringLiteral("CM_NUM_RPS_ATU"), QStringLiteral("CM_SER_IE"),       QStringLiteral("CM_TIP_RPS"),
            QStringLiteral("CM_NAT_OPE"),    QStringLiteral("CM_DAT_EMI"),     QStringLiteral("CM_DAT_VEN"),      QStringLiteral("CM_TIP_CERT"),
            QStringLiteral("CM_THU_PRT"),    QStringLiteral("CM_CER_FIC"),     QStringLiteral("CM_CERT_SEL"),     QStringLiteral("CM_REG_ESP"),
            QStringLiteral("CM_REG_TRIB"),   QStringLiteral("CM_OPC_SIMPLES"), QStringLiteral("CM_INC_ENT_CULT"), QStringLiteral("CM_ITEM_LIST_SV"),
            QStringLiteral("CM_CNAE"),       QStringLiteral("CM_DISCR_SV"),    QStringLiteral("CM_ISS_RET"),      QStringLiteral("CM_ALQ_PIS"),
            QStringLiteral("CM_ALQ_COFINS"), QStringLiteral("CM_ALQ_INSS"),    QStringLiteral("CM_ALQ_IR"),       QStringLiteral("CM_ALQ_CSLL"),
            QStringLiteral("CM_ALQ_ISS"),    QStringLiteral("CM_COD_TRIB"),    QStringLiteral("CM_AMB_ENT")};
}

} // namespace CfgNFSe

TCfgNFSeFamilia::TCfgNFSeFamilia(TDMPrincipal& principal, const TCfgFamiliaNFSe& familia, IMensagens* mensagens)
    : m_p(principal), m_f(familia), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

QVariantMap TCfgNFSeFamilia::Le(TDMPrincipal& p, const char* sTabela, const char* sChave)
{
    QVariantMap r = Sql::PrimeiraLinha(p.DBAUTO(), QStringLiteral("SELECT * FROM %1 WHERE %2 = 1").arg(QLatin1String(sTabela), QLatin1String(sChave)));
    if (r.isEmpty())
        return {};
    r[kSenhaCfgFamilia] = Instalacao::Decifra(r.value(kSenhaCfgFamilia).toString());
    if (r.contains(kSenhaCertCfgFamilia))
        r[kSenhaCertCfgFamilia] = Instalacao::Decifra(r.value(kSenhaCertCfgFamilia).toString());
    return r;
}

void TCfgNFSeFamilia::Abre()
{
    QSqlQuery a = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_MUN, CM_CID, CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const bool temEmpresa = a.next();
    m_linha = Le(m_p, m_f.sTabela, m_f.sChave);
    m_bNovo = m_linha.isEmpty();
    if (m_bNovo) {
        m_linha = m_f.padroes;
        m_linha[QStringLiteral("CM_NUM_RPS_ATU")] = 0;
        for (const char* c : {"CM_ALQ_PIS", "CM_ALQ_COFINS", "CM_ALQ_IR", "CM_ALQ_INSS", "CM_ALQ_CSLL", "CM_ALQ_ISS"})
            m_linha[QString::fromLatin1(c)] = 0.0;
    }
    m_iNumRpsAnt = m_bNovo ? 0 : m_linha.value(QStringLiteral("CM_NUM_RPS_ATU")).toInt();
    m_bModificado = m_f.bAbreAlterada;
    // The row follows the company's municipality; the change is stored with the next save.
    if (temEmpresa && !m_f.bCidadePropria && (m_bNovo || (m_f.bSegueMunicipio && Texto(QStringLiteral("CM_COD_MUN")).trimmed() != a.value(0).toString().trimmed()))) {
        m_linha[QStringLiteral("CM_COD_MUN")] = a.value(0).toString().trimmed();
        m_linha[QStringLiteral("CM_CID")] = a.value(1).toString().trimmed();
        m_linha[QStringLiteral("CM_UF")] = a.value(2).toString().trimmed();
        m_bModificado = m_bModificado || !m_bNovo;
    }
    aberta();
}

void TCfgNFSeFamilia::Define(const QString& c, const QVariant& v)
{
    if (m_linha.value(c).toString() == v.toString() && m_linha.contains(c))
        return;
    m_linha[c] = v;
    m_bModificado = true;
}

bool TCfgNFSeFamilia::confere()
{
    for (const TExigidoCfgNFSe& o : {TExigidoCfgNFSe{"CM_UF", "Necessário selecionar uma UF."}, TExigidoCfgNFSe{"CM_SER_IE", "Informe a série do RPS."},
                                     TExigidoCfgNFSe{"CM_TIP_RPS", "Informe o TIPO do RPS."}})
        if (vazio(o.coluna)) {
            falta(s(o.aviso));
            return false;
        }
    return true;
}

bool TCfgNFSeFamilia::Vencido(const QDate& dVencimento, const QDate& hoje) { return dVencimento.isValid() && hoje > dVencimento; }

bool TCfgNFSeFamilia::confereComCertificado()
{
    return confereComCertificado({{"CM_TIP_CERT", "Selecione o tipo do certificado."},
                                  {"CM_OPC_SIMPLES", "Selecione a OPÇÃO DO SIMPLES."},
                                  {"CM_SER_IE", "Informe a série do RPS."},
                                  {"CM_TIP_RPS", "Informe o TIPO do RPS."}});
}

bool TCfgNFSeFamilia::confereComCertificado(std::initializer_list<TExigidoCfgNFSe> demais)
{
    for (const TExigidoCfgNFSe& o : {TExigidoCfgNFSe{"CM_CERT_SEL", "Necessário selecionar um certificado digital."},
                                     TExigidoCfgNFSe{"CM_UF", "Necessário selecionar uma UF."}})
        if (vazio(o.coluna)) {
            falta(s(o.aviso));
            return false;
        }
    if (vencido() && !m_msg.Pergunta(s("Certificado selecionado encontra-se vencido. Continuar mesmo assim?"), kAviso))
        return false;
    for (const TExigidoCfgNFSe& o : demais)
        if (vazio(o.coluna)) {
            falta(s(o.aviso));
            return false;
        }
    // The password the send will open the certificate with: a wrong one is refused now, with the
    // files it does not open, rather than stored and found out at the first send.
    const QString recusa = CertificadoNFSe::SenhaNaoAbre(TCertificadoNFSe::DaLinha(m_linha));
    if (!recusa.isEmpty()) {
        falta(recusa + s("\rConfira a senha do certificado."));
        return false;
    }
    return true;
}

bool TCfgNFSeFamilia::vencido() const { return Vencido(Campo(QStringLiteral("CM_DAT_VEN")).toDate(), m_p.DataServidor()); }

void TCfgNFSeFamilia::falta(const QString& sAviso) { m_msg.Aviso(sAviso, kAviso); }

void TCfgNFSeFamilia::recusou(const TErroBanco& e) { m_msg.Aviso(e.Mensagem(), kAviso); }

QVariant TCfgNFSeFamilia::valorGravado(const QString& c) const
{
    if (c == kSenhaCfgFamilia)
        return Instalacao::Cifra(Texto(kSenhaCfgFamilia));
    return c == kSenhaCertCfgFamilia ? SegredoGravado(Texto(c)) : m_linha.value(c);
}

QVariant TCfgNFSeFamilia::SegredoGravado(const QString& sSegredo)
{
    const QString cifrado = Instalacao::Cifra(sSegredo);
    return cifrado.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cifrado);
}

QString TCfgNFSeFamilia::CaminhoLogo() { return Instalacao::Arquivo(QStringLiteral("LOGONFSE.bmp")); }

bool TCfgNFSeFamilia::GravaLogo(const QString& sArquivo)
{
    if (sArquivo.isEmpty())
        return false;
    QImageReader leitor(sArquivo);
    // A bitmap by its extension in any case; any other file by what it holds.
    if (QFileInfo(sArquivo).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        leitor.setFormat("bmp");
    const QImage img = leitor.read();
    if (img.isNull()) {
        m_msg.Aviso(s("O arquivo selecionado não é uma imagem válida (BMP ou JPG)."), kAviso);
        return false;
    }
    if (!img.save(CaminhoLogo(), "BMP")) {
        m_msg.Aviso(s("Não foi possível gravar o logo da NFS-e."), kAviso);
        return false;
    }
    return true;
}

QString TCfgNFSeFamilia::recusaValores() const
{
    const QStringList colunas = colunasGravadas();
    if (const QString r = AliquotasNFSe::RecusaDaLinha(m_linha, colunas); !r.isEmpty())
        return r;
    const QString tipo = Texto(QStringLiteral("CM_TIP_RPS")).trimmed();
    if (colunas.contains(QStringLiteral("CM_TIP_RPS")) && !tipo.isEmpty()) {
        QStringList tipos = m_f.tiposRps;
        if (tipos.isEmpty())
            for (const auto& [rotulo, codigo] : ControlesNFSe::TiposRps())
                tipos << QLatin1String(codigo);
        if (!tipos.contains(tipo))
            return s("O tipo do RPS \"%1\" não existe; informe um destes: %2.").arg(tipo, tipos.join(QStringLiteral(", ")));
    }
    const QString serie = Texto(QStringLiteral("CM_SER_IE")).trimmed();
    if (colunas.contains(QStringLiteral("CM_SER_IE")) && !serie.isEmpty()
        && QRegularExpression(QStringLiteral("^0+$")).match(serie).hasMatch())
        return s("A série do RPS \"%1\" não é aceita: a série é um número a partir de 1 ou um código com letras (por exemplo "
                 "1 ou A1).")
            .arg(serie);
    return {};
}

bool TCfgNFSeFamilia::Posta()
{
    if (!confere())
        return false;
    if (const QString r = recusaValores(); !r.isEmpty()) {
        m_msg.Aviso(r, kAviso);
        return false;
    }
    const int iNumRps = Campo(QStringLiteral("CM_NUM_RPS_ATU")).toInt();
    if (iNumRps < m_iNumRpsAnt
        && !m_msg.Pergunta(s("Você está voltando o número do RPS para um número anterior. Continuar mesmo assim?"), kAviso))
        return false;
    // Another station may have numbered since the window opened: a number typed below the one it
    // reached would hand out its RPS numbers again.
    if (!m_bNovo && iNumRps != m_iNumRpsAnt) {
        const int iNoBanco = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_RPS_ATU FROM %1 WHERE %2 = 1")
                                                              .arg(QLatin1String(m_f.sTabela), QLatin1String(m_f.sChave)))
                                 .toString()
                                 .trimmed()
                                 .toInt();
        if (iNumRps < iNoBanco && iNumRps >= m_iNumRpsAnt
            && !m_msg.Pergunta(s("Outra estação já numerou o RPS até %1 depois que esta janela foi aberta. Você está voltando o "
                                 "número do RPS para um número anterior. Continuar mesmo assim?")
                                   .arg(iNoBanco),
                               kAviso))
            return false;
    }
    QStringList nomes = colunasGravadas();
    // The municipality the row follows and the counter go with every family's columns.
    for (const char* c : {"CM_UF", "CM_COD_MUN", "CM_CID", "CM_NUM_RPS_ATU"})
        if (!nomes.contains(QLatin1String(c)))
            nomes << QString::fromLatin1(c);
    QVariantList v;
    for (const QString& c : nomes)
        v << valorGravado(c);
    try {
        TUnitOfWork u(m_p.DBAUTO());
        CfgNFSe::Grava(m_p.DBAUTO(), QLatin1String(m_f.sTabela), QLatin1String(m_f.sChave), nomes, v, m_bNovo, m_iNumRpsAnt);
        u.Confirma();
    } catch (const TErroBanco& e) {
        recusou(e);
        return false;
    }
    m_bNovo = false;
    m_bModificado = false;
    m_iNumRpsAnt = Campo(QStringLiteral("CM_NUM_RPS_ATU")).toInt();
    gravada();
    return true;
}

