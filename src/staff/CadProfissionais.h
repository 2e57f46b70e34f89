#pragma once
// The professionals register (TAB_CAD_FUN) without its window: one professional at a time through
// the register frame, in code order, and around him his records, each a list of its own frame
// that follows the loaded professional: documents, dependants, holidays and leaves, the vacation
// schedule, the salary history, the disability ticks, the commission percentages and the benefits.
// TFrmCadProfissionais only shows what this class holds and calls it.
//
// A new professional, his nine commission rows and his five disability rows are one unit of work:
// a refused key or row leaves none of them. A professional is never deleted; a dismissal date
// takes him out of every picker.
#include "ui/RegistroCadastro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDMPrincipal;

class TCadProfissionais : public TRegistroCadastro {
public:
    explicit TCadProfissionais(TDMPrincipal& principal);
    ~TCadProfissionais() override;

    // Opens on the newest professional (the highest code); an empty table opens on none.
    void AbreRegistro();
    // The code loaded, -1 while none is (or a new one is being entered).
    int Codigo() const { return m_cad.Estado() == TEstadoCadastro::Inserindo ? -1 : m_cad.Chave(); }
    bool Inserindo() const { return m_cad.Estado() == TEstadoCadastro::Inserindo; }
    // Whether there is a professional before / after the loaded one (the buttons follow them).
    bool TemAnterior() const;
    bool TemProximo() const;
    // Loads that code (the picker's choice, "Atualizar (Rede)"), his row and his tabs read again;
    // a typed change is dropped. A save reads again only the saved row too; Atualiza() reads every
    // row (other stations' professionals).
    bool Carrega(int iCod);

    // "Salvar": the frame's save; a key or record row that cannot be had refuses it with
    // "Não foi possível cadastrar o registro. Tente novamente." and leaves nothing written.
    bool Grava();
    // Switching to another tab: refused while a new professional has not been saved yet.
    bool PodeTrocarAba();

    // The postal-code lookup of the address: state, district (upper case), street and street
    // type; the municipality by the table when it knows the city.
    bool PesquisaCEPProf();
    // The municipality picker's choice for the address or the place of birth.
    void AplicaMunicipioProf(const TMunicipio& municipio, bool bNascimento);
    // "Remover login correspondente".
    bool RemoveLogin();

    // The lists of the contract box and the login drop-down: code and text.
    struct TItem {
        QVariant codigo;
        QString texto;
    };
    QList<TItem> Cargos() const;
    QList<TItem> Departamentos() const;
    QList<TItem> Categorias() const;
    QList<TItem> Paises() const;
    QList<TItem> Logins() const;

    // ---- the records ------------------------------------------------------------------------
    TCadastro& Documentos() { return *m_doc; }
    TCadastro& Dependentes() { return *m_dep; }
    TCadastro& Ferias() { return *m_fer; }
    TCadastro& Agendamentos() { return *m_agd; }
    TCadastro& Salarios() { return *m_sal; }
    TCadastro& Comissoes() { return *m_com; }
    // "Novo" of a list: the salary history needs the professional's position first.
    bool NovoRegistro(TCadastro& lista);
    // "Apagar" of a list, with its question and texts.
    bool ApagaRegistro(TCadastro& lista);
    // "Efetivar": the selected schedule made a holidays row ("FERIAS"), the schedule row deleted,
    // in one unit of work.
    bool Efetiva();
    // The salary rows as the grid lists them: every row of the professional by date, with its
    // position's name (empty when the position is gone).
    QString CargoDoSalario(int linha) const;
    // Age in completed years on that day.
    static int DevolveIdade(const QDate& nascimento, const QDate& hoje);

    // The disability ticks: kind's code, description and tick; Marca commits at once.
    struct TDeficiencia {
        int iCodCtr = -1;
        QString sDescricao;
        bool bTem = false;
    };
    QList<TDeficiencia> Deficiencias() const;
    bool MarcaDeficiencia(int iCodCtr, bool bTem);

    // The commission grid: the service-order kinds first, then the sale kinds. A percentage is
    // 0 to 100; a change is logged ("ALTEROU COMISSAO") with the save.
    QList<int> OrdemComissoes() const;

    // The benefits of the professional: type's description, kind and value.
    struct TBeneficio {
        int iCodCtr = -1;
        QString sDescricao, sTipo;
        qint64 iValorCentavos = 0;
    };
    QList<TBeneficio> Beneficios() const;
    bool AlteraBeneficio(int iCodCtr);
    bool ApagaBeneficio(int iCodCtr);

    // The kinds a new professional gets, in order, with their descriptions.
    static const QList<QPair<QString, QString>>& TiposComissao();

private:
    QString antesDeSalvar();
    void aposGravar();
    void abreRegistros();
    int m_funRegistros = -2;
    std::unique_ptr<TCadastro> m_doc, m_dep, m_fer, m_agd, m_sal, m_com;
    double m_dValorComissAnt = 0;
};
