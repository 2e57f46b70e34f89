#include "staff/CadProfissionais.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

const QString kTabelaFun = QStringLiteral("TAB_CAD_FUN");
const QString kChaveFun = QStringLiteral("CM_COD_FUN");
const char* const kNaoCadastrou = "Não foi possível cadastrar o registro. Tente novamente.";

QStringList colunasProf()
{
    return QStringLiteral(
               "CM_NOM_FUN CM_APL_FUN CM_GENERO CM_CPF_FUN CM_RACA_COR CM_EST_CIV CM_GRAU_INSTRU CM_NAS_FUN CM_NOME_MAE "
               "CM_NOME_PAI CM_UF_NASC CM_CID_NASC CM_COD_MUN_NASC CM_COD_PAIS_NASC CM_COD_PAIS_NACIO CM_OBS CM_CEP_FUN "
               "CM_TIP_LGR CM_LGR_DRO CM_NUM_END CM_CMPL CM_BAI_FUN CM_CID_FUN CM_COD_MUN CM_UF_FUN CM_COD_PAIS CM_END_FUN "
               "CM_TEL_FUN CM_CEL_FUN CM_TEL_REC CM_FALAR_COM CM_MAIL_FUN CM_BCO_PGT CM_AGC_PGT CM_NCC_PGT CM_SV_OS "
               "CM_VND_DOR CM_VND_BAL CM_GER_ENT CM_GER_ENT_VND CM_NUM_PIS CM_DAT_PIS CM_NUM_CAR CM_SERIE_CLT CM_UF_CLT "
               "CM_DAT_CLT CM_NUM_TIT CM_MATRICULA CM_DAT_ADM CM_DAT_DEM CM_TIP_ADMI CM_IND_ADMI CM_IND_PRI_EMPRG "
               "CM_REGIME_TRAB CM_REGIME_PREV CM_REGIME_JORN CM_NATU_ATIV CM_COD_CATEG CM_COD_FUNC CM_COD_DEPTO "
               "CM_COD_CARGO CM_CARGA_HORA CM_UNID_SALARIO CM_DESCR_SALARIO CM_COD_SIS CM_OBS_DEFICIENCIAS CM_APL_FUN_CHV")
        .split(QLatin1Char(' '));
}

// A list of the loaded professional's rows (CM_COD_FUN = :FUN), in that order.
std::unique_ptr<TCadastro> listaProf(TDMPrincipal& p, const char* tabela, const char* chave, const char* campos,
                                     const char* ordem)
{
    QStringList c = QString::fromLatin1(campos).split(QLatin1Char(' '));
    c.prepend(kChaveFun);
    auto r = std::make_unique<TCadastro>(
        p, TDefCadastro{QString::fromLatin1(tabela), QString::fromLatin1(chave), c, QString::fromLatin1(ordem),
                        QStringLiteral("CM_COD_FUN = :FUN"), {{QStringLiteral("FUN"), -1}}});
    r->bAutoEdita = true;
    r->MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    return r;
}

QDate data(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}

// A number of a list's row as its checks compare it: a grid cell hands what was typed as text
// ("2.500,00", "5,00"), which is put back as the number it reads as; a stored value as it is.
double numeroDigitado(TCadastro& c, const QString& campo)
{
    const QVariant v = c.Valor(campo);
    double d = 0;
    if (v.typeId() == QMetaType::QString && Texto::LeNumero(v.toString().trimmed(), d)) {
        c.DefineValor(campo, d);
        return d;
    }
    return v.toDouble();
}

QString percentual(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2).remove(QLatin1Char('.'));
}

// The three date checks of the holidays and the schedule.
QString conferePeriodo(TCadastro& c)
{
    if (data(c.Valor(QStringLiteral("CM_DAT_INI"))) > data(c.Valor(QStringLiteral("CM_DAT_FIM"))))
        return s("A data de término não pode ser inferior a data de início.");
    return {};
}

} // namespace

const QList<QPair<QString, QString>>& TCadProfissionais::TiposComissao()
{
    static const QList<QPair<QString, QString>> l = {
        {QStringLiteral("SV"), s("Seus serviços")},           {QStringLiteral("PC"), s("Total em produtos da OS")},
        {QStringLiteral("OS"), s("Total da OS")},             {QStringLiteral("PV"), s("Produto vendido na OS")},
        {QStringLiteral("VD"), s("Total da Venda Balcão")},   {QStringLiteral("GE"), s("Total OS(Gerente)")},
        {QStringLiteral("TS"), s("Total em serviços da OS")}, {QStringLiteral("TV"), s("Produto Vendido(Balcão)")},
        {QStringLiteral("GV"), s("Total da VENDA(Gerente)")},
    };
    return l;
}

TCadProfissionais::TCadProfissionais(TDMPrincipal& principal)
    : TRegistroCadastro(principal, {kTabelaFun, kChaveFun, colunasProf(), kChaveFun})
{
    m_endereco = {QStringLiteral("CM_CEP_FUN"), QStringLiteral("CM_LGR_DRO"), QStringLiteral("CM_BAI_FUN"),
                  QStringLiteral("CM_CID_FUN"), QStringLiteral("CM_UF_FUN"),  QStringLiteral("CM_COD_MUN"),
                  QStringLiteral("CM_COD_PAIS"), QStringLiteral("CM_NUM_END")};
    m_cad.Obrigatorio(QStringLiteral("CM_NOM_FUN"), s("O nome do funcionário deve ser preenchido."));
    m_cad.Obrigatorio(QStringLiteral("CM_APL_FUN"), s("O apelido do funcionário deve ser preenchido."));
    for (const char* c : {"CM_NOM_FUN", "CM_APL_FUN", "CM_NOME_MAE", "CM_NOME_PAI", "CM_BCO_PGT", "CM_AGC_PGT", "CM_NCC_PGT",
                          "CM_LGR_DRO", "CM_BAI_FUN", "CM_CMPL"})
        m_cad.Maiusculas(QString::fromLatin1(c));
    // The nickname's key, written with the row under a unique index, refuses the second of two
    // stations that checked at once: that one gets the message of a new professional, as the
    // check would have given it.
    m_cad.SemRepetir(QStringLiteral("CM_APL_FUN"), s("Esse apelido ja foi utilizado.\rO programa não permite apelidos repetidos."));
    m_cad.Nome(QStringLiteral("CM_NOM_FUN"));
    m_cad.Rotulo(QStringLiteral("CM_NOM_FUN"), s("Nome"));
    m_cad.Rotulo(QStringLiteral("CM_APL_FUN"), s("Apelido"));
    m_cad.MsgChave = s(kNaoCadastrou);
    m_cad.bReleSoGravada = true;
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de profissionais?");
    m_cad.AposInserir = [this](TCadastro& c) {
        for (const char* pais : {"CM_COD_PAIS_NASC", "CM_COD_PAIS_NACIO", "CM_COD_PAIS"})
            c.DefineValor(QString::fromLatin1(pais), QStringLiteral("01058"));
        c.DefineValor(QStringLiteral("CM_DAT_ADM"), m_p.DataServidor());
        for (const char* f : {"CM_SV_OS", "CM_VND_DOR", "CM_VND_BAL", "CM_GER_ENT", "CM_GER_ENT_VND"})
            c.DefineValor(QString::fromLatin1(f), QStringLiteral("N"));
    };
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    m_cad.AposGravar = [this](TCadastro&) { aposGravar(); };
    QObject::connect(&m_cad, &TCadastro::EstadoMudou, &m_cad, [this] {
        if (m_cad.Chave() != m_funRegistros)
            abreRegistros();
    });
    QObject::connect(&m_cad, &TCadastro::LinhasMudaram, &m_cad, [this] {
        if (m_cad.Chave() != m_funRegistros)
            abreRegistros();
    });

    // ---- the records --------------------------------------------------------------------
    m_doc = listaProf(m_p, "TAB_DOC_FUN", "CM_COD_DOC_FUN", "CM_TIP_DOC CM_NUM_DOC CM_ORGAO_EMI CM_DAT_EXPE CM_DAT_VALID",
                      "CM_COD_DOC_FUN");
    m_doc->Maiusculas(QStringLiteral("CM_TIP_DOC"));
    m_doc->Obrigatorio(QStringLiteral("CM_TIP_DOC"), s("O tipo do documento precisa ser selecionado."));
    m_doc->Obrigatorio(QStringLiteral("CM_NUM_DOC"), s("O número do documento deve ser informado."));
    m_doc->Obrigatorio(QStringLiteral("CM_DAT_EXPE"), s("A data de expedição deve ser informada."));
    m_doc->AntesDeSalvar = [](TCadastro& c) {
        const QString tipo = c.Valor(QStringLiteral("CM_TIP_DOC")).toString().trimmed();
        if ((tipo == QLatin1String("OC") || tipo == QLatin1String("CNH")) && c.Valor(QStringLiteral("CM_DAT_VALID")).isNull())
            return s("A data de validade deve ser informada quando o tipo de documento for OC ou CNH.");
        return QString();
    };

    m_dep = listaProf(m_p, "TAB_DEPENDENTES", "CM_COD_DEPEND",
                      "CM_TIPO CM_NOME CM_DAT_NASC CM_CPF CM_DEDU_IRRF CM_SAL_FAMILIA", "CM_COD_DEPEND");
    m_dep->Maiusculas(QStringLiteral("CM_NOME"));
    m_dep->Obrigatorio(QStringLiteral("CM_TIPO"), s("O tipo de dependente precisa ser selecionado."));
    m_dep->Obrigatorio(QStringLiteral("CM_DAT_NASC"), s("A data nascimento deve ser informada."));
    m_dep->AposInserir = [](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_DEDU_IRRF"), QStringLiteral("N"));
        c.DefineValor(QStringLiteral("CM_SAL_FAMILIA"), QStringLiteral("N"));
    };
    m_dep->AntesDeSalvar = [](TCadastro& c) {
        const QString cpf = Digitos(c.Valor(QStringLiteral("CM_CPF")).toString());
        c.DefineValor(QStringLiteral("CM_CPF"), cpf.isEmpty() ? QVariant() : QVariant(cpf));
        if (DevolveIdade(data(c.Valor(QStringLiteral("CM_DAT_NASC"))), QDate::currentDate()) >= 18) {
            if (cpf.isEmpty())
                return s("Quando dependente maior de 18 anos é obrigatório informar o CPF.");
            if (!Texto::Cpf(cpf))
                return s("O CPF informado está incorreto.");
        }
        return QString();
    };

    m_fer = listaProf(m_p, "TAB_FERIAS_AFAST", "CM_COD_FERIAS", "CM_DAT_INI CM_DAT_FIM CM_TIPO CM_OBS", "CM_DAT_INI");
    m_fer->Maiusculas(QStringLiteral("CM_TIPO"));
    m_fer->Obrigatorio(QStringLiteral("CM_DAT_INI"), s("A data de início deve ser informada."));
    m_fer->Obrigatorio(QStringLiteral("CM_DAT_FIM"), s("A data de término deve ser informada."));
    m_fer->AntesDeSalvar = [](TCadastro& c) {
        QString r = conferePeriodo(c);
        if (r.isEmpty() && c.Valor(QStringLiteral("CM_TIPO")).toString().trimmed().isEmpty())
            r = s("O TIPO deve ser informado.");
        return r;
    };

    m_agd = listaProf(m_p, "TAB_AGEND_FERIAS", "CM_COD_AGEND", "CM_DAT_INI CM_DAT_FIM", "CM_DAT_INI");
    m_agd->Obrigatorio(QStringLiteral("CM_DAT_INI"), s("A data de início deve ser informada."));
    m_agd->Obrigatorio(QStringLiteral("CM_DAT_FIM"), s("A data de término deve ser informada."));
    m_agd->AntesDeSalvar = [](TCadastro& c) { return conferePeriodo(c); };

    // Every salary row is listed, its position's name looked up apart: pay reads the newest row
    // whatever became of its position, and the grid shows the same rows.
    m_sal = listaProf(m_p, "TAB_HIST_SAL", "CM_COD_HIST_SAL", "CM_DATA_INI CM_VALOR CM_COD_CARGO CM_MOT_IVO", "CM_DATA_INI");
    m_sal->AposInserir = [this](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_DATA_INI"), m_p.DataServidor());
        c.DefineValor(QStringLiteral("CM_COD_CARGO"), m_cad.Valor(QStringLiteral("CM_COD_CARGO")));
    };
    m_sal->AntesDeSalvar = [](TCadastro& c) {
        if (numeroDigitado(c, QStringLiteral("CM_VALOR")) <= 0)
            return s("O valor do salário deve ser maior que zero.");
        return QString();
    };

    m_com = listaProf(m_p, "TAB_CAD_COM", "CM_COD_COM", "CM_TIP_COM CM_DES_TIP CM_PER_COM", "CM_COD_COM");
    QObject::connect(m_com.get(), &TCadastro::EstadoMudou, m_com.get(), [this] {
        if (m_com->Estado() == TEstadoCadastro::Editando && !m_com->Modificado())
            m_dValorComissAnt = m_com->Valor(QStringLiteral("CM_PER_COM")).toDouble();
    });
    m_com->AntesDeSalvar = [this](TCadastro& c) {
        const double novo = numeroDigitado(c, QStringLiteral("CM_PER_COM"));
        if (novo < 0 || novo > 100)
            return s("O percentual de comissão deve ser um valor de 0 a 100.");
        if (Texto::Arredonda(novo) != Texto::Arredonda(m_dValorComissAnt))
            m_p.RegistraLOG(s("ALTEROU COMISSAO"),
                            s("Cod Profissional:%1 Apelido:%2 Comissão:%3 De:%4 Para:%5")
                                .arg(Codigo())
                                .arg(Texto(QStringLiteral("CM_APL_FUN")).trimmed(),
                                     c.Valor(QStringLiteral("CM_DES_TIP")).toString().trimmed(), percentual(m_dValorComissAnt),
                                     percentual(novo)));
        return QString();
    };
    m_com->AposSalvar = [this](TCadastro& c) { m_dValorComissAnt = c.Valor(QStringLiteral("CM_PER_COM")).toDouble(); };

    // A new row of any list belongs to the loaded professional.
    for (TCadastro* l : {m_doc.get(), m_dep.get(), m_fer.get(), m_agd.get(), m_sal.get(), m_com.get()}) {
        auto proprio = l->AposInserir;
        l->AposInserir = [this, proprio](TCadastro& c) {
            c.DefineValor(kChaveFun, Codigo());
            if (proprio)
                proprio(c);
        };
    }
}

TCadProfissionais::~TCadProfissionais() = default;

void TCadProfissionais::AbreRegistro()
{
    m_cad.Abre();
    m_cad.Ultimo();
    abreRegistros();
}

bool TCadProfissionais::Carrega(int iCod)
{
    // Only his row is read again: reading the whole register to show one professional costs
    // more than his tabs do.
    m_funRegistros = -2;
    const bool ok = m_cad.ReleLinha(iCod);
    if (m_funRegistros == -2)
        abreRegistros();
    return ok;
}

bool TCadProfissionais::TemAnterior() const
{
    return m_cad.Atual() > 0 && !Inserindo();
}

bool TCadProfissionais::TemProximo() const
{
    return m_cad.Atual() >= 0 && m_cad.Atual() < m_cad.QuantidadeGravada() - 1 && !Inserindo();
}

bool TCadProfissionais::PodeTrocarAba()
{
    if (!Inserindo())
        return true;
    m_p.Mensagens().Aviso(s("Salve os dados básicos antes de acessar outras abas."));
    return false;
}

void TCadProfissionais::abreRegistros()
{
    const int fun = Codigo();
    m_funRegistros = m_cad.Chave();
    for (TCadastro* l : {m_doc.get(), m_dep.get(), m_fer.get(), m_agd.get(), m_sal.get(), m_com.get()}) {
        l->DefineParametro(QStringLiteral("FUN"), fun);
        l->Abre();
    }
}

QString TCadProfissionais::antesDeSalvar()
{
    const QString apelido = Texto(QStringLiteral("CM_APL_FUN")).trimmed();
    if (m_cad.OutraLinhaCom(QStringLiteral("CM_APL_FUN"), apelido)) {
        m_cad.RecusaNoCampo(QStringLiteral("CM_APL_FUN"));
        return Inserindo() ? s("Esse apelido ja foi utilizado.\rO programa não permite apelidos repetidos.")
                           : s("Esse apelido já foi utilizado.\rO programa não permite apelidos repetidos.");
    }
    // The professional's own CPF as the dependants' is checked: typed, it must be eleven digits
    // with their check digits (and not one digit repeated), in the usual punctuation only.
    const QString cpfTexto = Texto(QStringLiteral("CM_CPF_FUN")).trimmed();
    if (!cpfTexto.isEmpty()) {
        const QString d = Digitos(cpfTexto);
        bool soPontuacao = true;
        for (const QChar ch : cpfTexto)
            if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && !QStringLiteral(".-/ ").contains(ch))
                soPontuacao = false;
        const bool repetido = !d.isEmpty() && d.count(d.at(0)) == d.size();
        if (!soPontuacao || d.size() != 11 || repetido || !Texto::Cpf(d)) {
            m_cad.RecusaNoCampo(QStringLiteral("CM_CPF_FUN"));
            return s("O CPF informado está incorreto.");
        }
    }
    // Dates a person can have: born before today and after 1900, admitted after birth and not
    // years ahead, dismissed not before admission.
    const QDate hoje = m_p.DataServidor();
    const auto data = [this](const char* c) { return m_cad.Valor(QString::fromLatin1(c)).toDate(); };
    const QDate nasc = data("CM_NAS_FUN"), adm = data("CM_DAT_ADM"), dem = data("CM_DAT_DEM");
    if (nasc.isValid() && (nasc >= hoje || nasc.year() < 1900)) {
        m_cad.RecusaNoCampo(QStringLiteral("CM_NAS_FUN"));
        return s("A data de nascimento informada está incorreta.");
    }
    if (adm.isValid() && (adm > hoje.addYears(1) || adm.year() < 1900 || (nasc.isValid() && adm <= nasc))) {
        m_cad.RecusaNoCampo(QStringLiteral("CM_DAT_ADM"));
        return s("A data de admissão informada está incorreta.");
    }
    if (dem.isValid() && ((adm.isValid() && dem < adm) || dem > hoje.addYears(1) || dem.year() < 1900)) {
        m_cad.RecusaNoCampo(QStringLiteral("CM_DAT_DEM"));
        return s("A data de demissão não pode ser anterior à data de admissão nem estar tão à frente.");
    }
    m_cad.DefineValor(QStringLiteral("CM_APL_FUN_CHV"), m_cad.Valor(QStringLiteral("CM_APL_FUN")));
    for (const char* c : {"CM_TEL_FUN", "CM_CEL_FUN", "CM_TEL_REC"}) {
        const QString tel = Texto::AjustaTel(Texto(QString::fromLatin1(c)));
        m_cad.DefineValor(QString::fromLatin1(c), tel.isEmpty() ? QVariant() : QVariant(tel));
    }
    for (const char* c : {"CM_CPF_FUN", "CM_CEP_FUN"}) {
        const QString d = Digitos(Texto(QString::fromLatin1(c)));
        m_cad.DefineValor(QString::fromLatin1(c), d.isEmpty() ? QVariant() : QVariant(d));
    }
    m_cad.DefineValor(QStringLiteral("CM_MAIL_FUN"), Texto(QStringLiteral("CM_MAIL_FUN")).toLower());
    m_cad.DefineValor(QStringLiteral("CM_END_FUN"), Texto(QStringLiteral("CM_TIP_LGR")).trimmed() + QLatin1Char(' ')
                                                        + Texto(QStringLiteral("CM_LGR_DRO")).trimmed() + QStringLiteral(", ")
                                                        + Texto(QStringLiteral("CM_NUM_END")).trimmed());
    return {};
}

// With the professional's row, in its unit of work: his nine commission rows and five disability
// rows when he has none (a new one, or one stored before the register kept them).
void TCadProfissionais::aposGravar()
{
    const int fun = m_cad.UltimaChave();
    QSqlDatabase db = m_p.DBAUTO();
    const auto chave = [this](const char* tabela, const char* campo) {
        const int k = m_p.Incrementa(QString::fromLatin1(tabela), QString::fromLatin1(campo));
        if (k <= 0)
            throw TErroBanco(s(kNaoCadastrou));
        return k;
    };
    if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_COM WHERE CM_COD_FUN = ?"), {fun}).toInt() == 0)
        for (const auto& [tipo, descricao] : TiposComissao())
            Sql::Consulta(db,
                          QStringLiteral("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_DES_TIP, CM_PER_COM) "
                                         "VALUES (?, ?, ?, ?, 0)"),
                          {chave("TAB_CAD_COM", "CM_COD_COM"), fun, tipo, descricao});
    if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_DEFICIENCIAS WHERE CM_COD_FUN = ?"), {fun}).toInt() == 0)
        for (int defic = 1; defic <= 5; ++defic)
            Sql::Consulta(db,
                          QStringLiteral("INSERT INTO TAB_CTR_DEFICIENCIAS (CM_COD_CTR_DEFIC, CM_COD_DEFIC, CM_COD_FUN, CM_TEM) "
                                         "VALUES (?, ?, ?, 'N')"),
                          {chave("TAB_CTR_DEFICIENCIAS", "CM_COD_CTR_DEFIC"), defic, fun});
    m_funRegistros = -2;
}

// ---- address ------------------------------------------------------------------------------

bool TCadProfissionais::PesquisaCEPProf()
{
    const QString cep = Digitos(Texto(QStringLiteral("CM_CEP_FUN")));
    if (cep.isEmpty())
        return false;
    const bool temEndereco =
        !Texto(QStringLiteral("CM_LGR_DRO")).trimmed().isEmpty() || !Texto(QStringLiteral("CM_BAI_FUN")).trimmed().isEmpty();
    const std::optional<TEnderecoCEP> achado =
        ConsultaCEP(m_p, Pesquisa, cep, temEndereco,
                    s("As informações existentes (Endereço, Bairro, Cidade, UF) serão substituídas.\rDeseja continuar?"),
                    QStringLiteral("CM_CEP_FUN"), sCampoFoco);
    if (!achado)
        return false;
    DefineValor(QStringLiteral("CM_UF_FUN"), achado->sUF);
    DefineValor(QStringLiteral("CM_BAI_FUN"), achado->sBairro.toUpper());
    DefineValor(QStringLiteral("CM_LGR_DRO"), achado->sRua);
    if (const std::optional<TMunicipio> mun = m_p.DevolveCodMunIBGE(achado->sCidade, achado->sUF)) {
        DefineValor(QStringLiteral("CM_CID_FUN"), mun->nome);
        DefineValor(QStringLiteral("CM_COD_MUN"), mun->ibge);
    } else {
        DefineValor(QStringLiteral("CM_CID_FUN"), achado->sCidade);
    }
    const QString tipo = m_p.DevolveTipoLogradouro(achado->sRua);
    DefineValor(QStringLiteral("CM_TIP_LGR"), tipo.isEmpty() ? QVariant() : QVariant(tipo));
    if (!tipo.isEmpty())
        DefineValor(QStringLiteral("CM_LGR_DRO"), m_p.LimpaTipoLogradouro(achado->sRua).trimmed());
    sCampoFoco = QStringLiteral("CM_NUM_END");
    return true;
}

void TCadProfissionais::AplicaMunicipioProf(const TMunicipio& municipio, bool bNascimento)
{
    if (!bNascimento) {
        AplicaMunicipio(municipio);
        return;
    }
    DefineValor(QStringLiteral("CM_UF_NASC"), municipio.uf);
    DefineValor(QStringLiteral("CM_CID_NASC"), municipio.nome);
    DefineValor(QStringLiteral("CM_COD_MUN_NASC"), municipio.ibge);
}

bool TCadProfissionais::Grava()
{
    try {
        return Salva();
    } catch (const TErroBanco& e) {
        // A key or a row of the professional's own records refused: the unit of work left none.
        // The connection lost says what it knows: not saved (repeat it), or a commit whose
        // outcome it could not learn (look before repeating it, or the repeat meets him as
        // another professional with his nickname).
        m_p.RegistraLOGERRO(s("CADASTRO DE PROFISSIONAIS"), e.Mensagem());
        m_p.Mensagens().Aviso(TUnitOfWork::ConexaoPerdida(e, false) ? QString::fromUtf8(fb::kTextoConexaoPerdida)
                              : TUnitOfWork::ConexaoPerdida(e)   ? e.Mensagem()
                                                                 : s(kNaoCadastrou));
        return false;
    }
}

bool TCadProfissionais::RemoveLogin()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.Valor(QStringLiteral("CM_COD_SIS")).isNull() || m_cad.Valor(QStringLiteral("CM_COD_SIS")).toInt() <= 0) {
        msg.Aviso(s("Não há login correspondente, selecionado, para ser removido."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja remover o login correspondente, selecionado?")))
        return false;
    DefineValor(QStringLiteral("CM_COD_SIS"), -1);
    return Grava();
}

// ---- lists ----------------------------------------------------------------------------------

namespace {
QList<TCadProfissionais::TItem> itens(TDMPrincipal& p, const QString& sql)
{
    QList<TCadProfissionais::TItem> r;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql);
    while (q.next())
        r.append({q.value(0), q.value(1).toString().trimmed()});
    return r;
}
} // namespace

QList<TCadProfissionais::TItem> TCadProfissionais::Cargos() const
{
    return itens(m_p, QStringLiteral("SELECT CM_COD_CARGO, CM_DESCRICAO FROM TAB_CAD_CARGO ORDER BY CM_DESCRICAO"));
}

QList<TCadProfissionais::TItem> TCadProfissionais::Departamentos() const
{
    return itens(m_p, QStringLiteral("SELECT CM_COD_DEPTO, CM_DESCRICAO FROM TAB_CAD_DEPTO ORDER BY CM_DESCRICAO"));
}

QList<TCadProfissionais::TItem> TCadProfissionais::Categorias() const
{
    return itens(m_p, QStringLiteral("SELECT CM_COD_ESOCIAL, CM_COD_ESOCIAL || ' - ' || CM_DESCRICAO FROM TAB_CATEG_FUN ORDER BY CM_COD_CATEG"));
}

QList<TCadProfissionais::TItem> TCadProfissionais::Paises() const
{
    return itens(m_p, QStringLiteral("SELECT CM_COD_IBGE, CM_PAIS || ' (' || CM_COD_IBGE || ')' FROM TAB_CAD_PAIS ORDER BY CM_PAIS"));
}

QList<TCadProfissionais::TItem> TCadProfissionais::Logins() const
{
    return itens(m_p, QStringLiteral("SELECT CM_COD_USR, CM_LOG_USR || ' - ' || COALESCE(CM_NOM_USR, '') FROM TAB_CAD_USR "
                                     "WHERE CM_COD_USR > 0 ORDER BY CM_LOG_USR"));
}

// ---- records ----------------------------------------------------------------------------------

bool TCadProfissionais::NovoRegistro(TCadastro& lista)
{
    if (Codigo() <= 0)
        return false;
    if (&lista == m_sal.get() && m_cad.Valor(QStringLiteral("CM_COD_CARGO")).toInt() <= 0) {
        m_p.Mensagens().Aviso(s("É necessário definir o CARGO do profissional antes de cadastrar um salário."));
        return false;
    }
    if (lista.Pendente())
        return false;
    return lista.Novo();
}

bool TCadProfissionais::ApagaRegistro(TCadastro& lista)
{
    struct Textos {
        const TCadastro* l;
        const char *pergunta, *feito, *nada;
    };
    const Textos t[] = {
        {m_doc.get(), "Deseja apagar o documento selecionado?", "O documento foi apagado com sucesso.",
         "Nenhum documento para ser apagado."},
        {m_dep.get(), "Deseja apagar o dependente selecionado?", "O dependente foi apagado com sucesso.",
         "Nenhum dependente para ser apagado."},
        {m_fer.get(), "Deseja apagar a férias selecionada?", "A férias foi apagada com sucesso.",
         "Nenhuma férias para ser apagada."},
        {m_agd.get(), "Deseja apagar o agendamento de férias selecionado?", "O agendamento foi apagado com sucesso.",
         "Nenhum agendamento para ser apagado."},
        {m_sal.get(), "Deseja apagar o histórico salarial selecionado?", "O histórico foi apagado com sucesso.",
         "Nenhum histórico para ser apagado."},
    };
    IMensagens& msg = m_p.Mensagens();
    for (const Textos& x : t) {
        if (x.l != &lista)
            continue;
        if (lista.Pendente())
            lista.Cancela();
        if (lista.QuantidadeGravada() == 0 || lista.Chave() <= 0) {
            msg.Aviso(s(x.nada));
            return false;
        }
        if (!msg.Pergunta(s(x.pergunta)))
            return false;
        if (!lista.Exclui())
            return false;
        msg.Aviso(s(x.feito));
        return true;
    }
    return false;
}

bool TCadProfissionais::Efetiva()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_agd->QuantidadeGravada() == 0 || (m_agd->Chave() <= 0 && !m_agd->Pendente())) {
        msg.Aviso(s("Nenhum agendamento para ser efetivado."));
        return false;
    }
    if (m_agd->Pendente()) {
        msg.Aviso(s("Salve as alterações no agendamento antes de efetivá-lo em férias."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja efetivar esse agendamento em férias?")))
        return false;
    const int agend = m_agd->Chave();
    const QVariant ini = m_agd->Valor(QStringLiteral("CM_DAT_INI"));
    const QVariant fim = m_agd->Valor(QStringLiteral("CM_DAT_FIM"));
    {
        TUnitOfWork u(m_p.DBAUTO());
        const int k = m_p.Incrementa(QStringLiteral("TAB_FERIAS_AFAST"), QStringLiteral("CM_COD_FERIAS"));
        if (k <= 0) {
            msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."));
            return false;
        }
        Sql::Consulta(m_p.DBAUTO(),
                      QStringLiteral("INSERT INTO TAB_FERIAS_AFAST (CM_COD_FERIAS, CM_COD_FUN, CM_DAT_INI, CM_DAT_FIM, CM_TIPO) "
                                     "VALUES (?, ?, ?, ?, 'FERIAS')"),
                      {k, Codigo(), ini, fim});
        // Another station's "Efetivar" of the same schedule took it first: nothing is written twice.
        if (ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_AGEND_FERIAS WHERE CM_COD_AGEND = ?"), {agend}) != 1)
            throw TErroBanco(s("O agendamento já foi efetivado ou apagado em outra estação."));
        u.Confirma();
    }
    m_agd->Abre();
    m_fer->Abre();
    return true;
}

QString TCadProfissionais::CargoDoSalario(int linha) const
{
    const QVariant cargo = m_sal->ValorEm(linha, QStringLiteral("CM_COD_CARGO"));
    if (cargo.isNull())
        return {};
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DESCRICAO FROM TAB_CAD_CARGO WHERE CM_COD_CARGO = ?"), {cargo})
        .toString()
        .trimmed();
}

int TCadProfissionais::DevolveIdade(const QDate& nascimento, const QDate& hoje)
{
    if (!nascimento.isValid())
        return 0;
    int anos = hoje.year() - nascimento.year();
    if (hoje.month() < nascimento.month() || (hoje.month() == nascimento.month() && hoje.day() < nascimento.day()))
        --anos;
    return anos;
}

QList<TCadProfissionais::TDeficiencia> TCadProfissionais::Deficiencias() const
{
    QList<TDeficiencia> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT C.CM_COD_CTR_DEFIC, D.CM_DESCRICAO, C.CM_TEM FROM TAB_CTR_DEFICIENCIAS C "
                                               "JOIN TAB_DEFICIENCIAS D ON D.CM_COD_DEFIC = C.CM_COD_DEFIC "
                                               "WHERE C.CM_COD_FUN = ? ORDER BY C.CM_COD_DEFIC"),
                                {Codigo()});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed() == QLatin1String("S")});
    return r;
}

bool TCadProfissionais::MarcaDeficiencia(int iCodCtr, bool bTem)
{
    TUnitOfWork u(m_p.DBAUTO());
    const int n = ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CTR_DEFICIENCIAS SET CM_TEM = ? WHERE CM_COD_CTR_DEFIC = ?"),
                                 {bTem ? QStringLiteral("S") : QStringLiteral("N"), iCodCtr});
    u.Confirma();
    return n == 1;
}

QList<int> TCadProfissionais::OrdemComissoes() const
{
    static const QStringList os = {QStringLiteral("SV"), QStringLiteral("PC"), QStringLiteral("OS"),
                                   QStringLiteral("PV"), QStringLiteral("GE"), QStringLiteral("TS")};
    QList<int> primeiro, depois;
    for (int i = 0; i < m_com->QuantidadeGravada(); ++i)
        (os.contains(m_com->ValorEm(i, QStringLiteral("CM_TIP_COM")).toString().trimmed()) ? primeiro : depois) << i;
    return primeiro + depois;
}

QList<TCadProfissionais::TBeneficio> TCadProfissionais::Beneficios() const
{
    QList<TBeneficio> r;
    if (Codigo() <= 0)
        return r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT B.CM_COD_CTR, L.CM_DES_LAN, L.CM_TIP_LAN, B.CM_VAL_BNF FROM TAB_CTR_BNF_FUN B "
                                               "JOIN TAB_LAN_PGT_FUN L ON L.CM_COD_LAN = B.CM_COD_LAN "
                                               "WHERE B.CM_COD_FUN = ? ORDER BY L.CM_DES_LAN"),
                                {Codigo()});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(),
                  q.value(2).toString().trimmed() == QLatin1String("D") ? s("DESCONTO") : s("PROVENTO"),
                  TCentavos::DeColuna(q.value(3)).Centavos()});
    return r;
}

bool TCadProfissionais::AlteraBeneficio(int iCodCtr)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodCtr <= 0) {
        msg.Aviso(s("Nenhum benefício para ser alterado."));
        return false;
    }
    const QVariant atual = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_BNF FROM TAB_CTR_BNF_FUN WHERE CM_COD_CTR = ?"), {iCodCtr});
    double valor = 0;
    if (!msg.InformeValorCancelavel(m_p, atual.toDouble(), valor))
        return false;
    if (valor <= 0) {
        msg.Aviso(s("O valor do benefício deve ser maior que zero."));
        return false;
    }
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CTR_BNF_FUN SET CM_VAL_BNF = ? WHERE CM_COD_CTR = ?"),
                   {TCentavos::DeReais(valor).ParaColuna(), iCodCtr});
    u.Confirma();
    return true;
}

bool TCadProfissionais::ApagaBeneficio(int iCodCtr)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodCtr <= 0) {
        msg.Aviso(s("Nenhum benefício para ser apagado."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar o benefício selecionado?")))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CTR_BNF_FUN WHERE CM_COD_CTR = ?"), {iCodCtr});
    u.Confirma();
    msg.Aviso(s("O benefício foi apagado com sucesso."));
    return true;
}
