#pragma once
// The professional picker's work (TFrmSelProf): the professionals still employed (no dismissal
// date) whose name or nickname contains ("Tem") or begins with ("Começa Com") the text typed,
// by name, with section and department. The choice goes to the main module's iCodFun.
#include <QList>
#include <QString>

class TDMPrincipal;

class TSelProf {
public:
    explicit TSelProf(TDMPrincipal& principal) : m_p(principal) {}

    struct TProfissional {
        int iCodigo = -1;                                // CODIGO
        QString sNome, sApelido, sSecao, sDepartamento; // "Nome", "Apelido", "Seção", "Departamento"
    };
    // The text as typed (upper case, blanks kept); blank after trimming: every one.
    QList<TProfissional> Filtra(const QString& sTexto, bool bComecaCom);
    // The row chosen: iCodFun set and true; an empty list gives "Nenhum profissional na grade para
    // ser selecionado." and false.
    bool Seleciona(const QList<TProfissional>& lista, int iLinha);

private:
    TDMPrincipal& m_p;
};
