#include "services/Arcond.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

namespace {

struct TMedidaArcond {
    const char* campo;
    const char* rotulo;
    const char* unidade;
    bool inteiro;
};

// Captions and units as the window shows them.
const TMedidaArcond kMedidasArcond[] = {
    {"CM_RPM_BAX", "RPM", "", false},
    {"CM_PALT_BAX", "Pressão alta", "PSI", false},
    {"CM_PBAX_BAX", "Pressão baixa", "PSI", false},
    {"CM_TDIF_BAX", "Temperatura difusor", "Cº", false},
    {"CM_TAMB_BAX", "Temperatura ambiente", "Cº", false},
    {"CM_UMI_AMB", "Umidade ambiente", "%", false},
    {"CM_TEM_AR", "Temperatura ar quente", "Cº", false},
    {"CM_QTD_GAS", "Quantidade Gás", "gr.", true},
    {"CM_CIL_NR", "Cilindro Nr.", "", true},
    {"CM_MAN_FOL", "Manifold Nr.", "", true},
};

const TMedidaArcond* medidaArcond(const QString& sCampo)
{
    for (const TMedidaArcond& m : kMedidasArcond)
        if (sCampo.compare(QLatin1String(m.campo), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

} // namespace

TArcond::TArcond(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{s("TAB_CAD_AR"), s("CM_COD_AR"), QStringList{s("CM_COD_OS")} + Medidas(), s("CM_COD_AR"),
                                    s("CM_COD_OS = :CODOS"), {{s("CODOS"), 0}}})
{
    m_cad.MsgChave = s("Não foi possível salvar o registro, tente novamente");
    m_cad.MsgErroBanco = m_cad.MsgChave;
    m_cad.PerguntaFechar = s("Deseja salvar alterações?");
    for (const QString& c : Medidas())
        m_cad.Rotulo(c, Rotulo(c));
    // Two stations that opened the window for the same document before either saved: the one
    // that saves second is told, instead of adding a second row.
    m_cad.SemRepetir(s("CM_COD_OS"), s("Os dados de ar condicionado deste documento acabaram de ser gravados em outro "
                                       "computador. Feche a janela sem salvar e abra-a de novo para alterá-los."));
    m_cad.AntesDeSalvar = [this](TCadastro& c) {
        // Opened without its document (a caller that did not save it first): nothing to hang the row on.
        if (m_iCodOs <= 0)
            return s("Salve a OS ou o orçamento antes de informar os dados para o ar condicionado.");
        c.DefineValor(s("CM_COD_OS"), m_iCodOs);
        return QString();
    };
}

const QStringList& TArcond::Medidas()
{
    static const QStringList campos = [] {
        QStringList l;
        for (const TMedidaArcond& m : kMedidasArcond)
            l << QString::fromLatin1(m.campo);
        return l;
    }();
    return campos;
}

QString TArcond::Rotulo(const QString& sCampo)
{
    const TMedidaArcond* m = medidaArcond(sCampo);
    return m ? QString::fromUtf8(m->rotulo) : QString();
}

QString TArcond::Unidade(const QString& sCampo)
{
    const TMedidaArcond* m = medidaArcond(sCampo);
    return m ? QString::fromUtf8(m->unidade) : QString();
}

bool TArcond::Inteira(const QString& sCampo)
{
    const TMedidaArcond* m = medidaArcond(sCampo);
    return m && m->inteiro;
}

void TArcond::Abre(int iCodOs)
{
    m_iCodOs = iCodOs;
    m_cad.DefineParametro(s("CODOS"), iCodOs);
    m_cad.Abre();
    if (m_cad.QuantidadeGravada() == 0)
        m_cad.Novo();
}

bool TArcond::Fecha()
{
    if (!m_cad.Fecha())
        return false;
    // A document never keeps an empty row: the measurements all cleared, it goes.
    QString vazio;
    for (const TMedidaArcond& m : kMedidasArcond)
        vazio += (m.inteiro ? s(" AND %1 IS NULL") : s(" AND COALESCE(TRIM(%1), '') = ''")).arg(QLatin1String(m.campo));
    ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_CAD_AR WHERE CM_COD_OS = ?") + vazio, {m_iCodOs});
    return true;
}
