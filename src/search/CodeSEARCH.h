#pragma once
// The search criteria and the database search.

void SearchLoad();
void SearchChangeElement();
void SearchChangeMotor();
void SearchSave();
void SearchSearch();
